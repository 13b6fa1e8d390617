#include "scene/game_scene.h"

#include <array>
#include <span>
#include <string>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/ui_building.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "scene/ad_templates.h"
#include "scene/game_pictures.h"
#include "scene/keyboard_play.h"
#include "scene/menu_pictures.h"
#include "scene/saved_game.h"
#include "scene/scene_parts.h"
#include "scene/screens/registry.h"
#include "scene/state_dump.h"
#include "scene/table_layout.h"
#include "scene/turn_cues.h"
#include "services/admob_manager.h"
#include "services/local_ad_screen.h"
#include "services/share_bunch.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/screen_adaption.h"
#include "shell/singleton_persistance_class.h"
#include "shell/sounds_manager.h"
#include "shell/stack_manager.h"
#include "shell/statistics.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

constexpr float kTokenPictureSize = 0.7f;  // world units at picture scale 1
constexpr float kBoardSize = 5.6f;         // world units, the board frame at scale 1
constexpr float kNestScale = 0.46f;
constexpr float kSeatX = 1.4f, kProfileY = 3.2f, kDiceOffsetY = 0.85f;

Sprite Svg(const std::string& id, std::string svg, Vector2 size) {
  return {Picture::FromSvg(id, std::move(svg)), size};
}

SpriteRenderer& AddSprite(GameObject& o, const Sprite& sprite, const char* layer, int order) {
  auto& r = o.AddComponent<SpriteRenderer>();
  r.SetSprite(sprite);
  r.SetSortingLayerName(layer);
  r.SetSortingOrder(order);
  return r;
}

// A wall-highlight tile: a frame over one cell, drawn just above the board.
Template TileTemplate(bool column) {
  const Sprite sprite = Svg(column ? "wall_column" : "wall_row", pictures::WallTile(column),
                            column ? Vector2{0.54f, 0.27f} : Vector2{0.27f, 0.54f});
  return [sprite](GameObject& parent) -> GameObject& {
    GameObject& tile = parent.AddChild("Tile");
    AddSprite(tile, sprite, "Board", 1);
    return tile;
  };
}

// The token tree: the moving object, its picture with the controller, body, ring, plus icon,
// the values it may use and the tap area.
Template TokenTemplate() {
  constexpr float kRingSize = kTokenPictureSize * pictures::kRingScale;
  const Sprite ring = Svg("token_ring", pictures::HighlightRing(), {kRingSize, kRingSize});
  const Sprite plus = Svg("token_plus", pictures::PlusIcon(), {0.3f, 0.3f});
  return [ring, plus](GameObject& parent) -> GameObject& {
    GameObject& token = parent.AddChild("Token");
    GameObject& picture = token.AddChild("Token_Sprites");
    picture.SetLocalScale(kNestScale);
    auto& body = AddSprite(picture, {}, "Player", 0);
    auto& tap = picture.AddComponent<TapArea>();
    tap.size = {kTokenPictureSize, kTokenPictureSize};
    tap.sortingLayerName = "Player";
    tap.SetEnabled(false);

    GameObject& chip = picture.AddChild("Anim_Chip");
    auto& chipSprite = AddSprite(chip, ring, "Player", 1);
    GameObject& icon = picture.AddChild("Icon_Plus");
    auto& iconSprite = AddSprite(icon, plus, "Player", 2);
    // The values a token may use stand just above it, light with a dark outline so that they
    // read on every cell, star and nest, and off the board.
    GameObject& text = picture.AddChild("Dice_Text");
    // Sized in the token's units: the controller undoes the picture's scale (see PlaceLabel).
    auto& mesh = text.AddComponent<TextMesh>();
    mesh.fontSize = 0.27f;
    mesh.SetColor(Color::Rgb(0xfffbe8));
    mesh.outlineWidth = 0.022f;
    mesh.outlineColor = Color::Rgb(0x1a120c);
    mesh.SetSortingLayerName("PlayerMoving");
    mesh.SetSortingOrder(10);

    auto& controller = picture.AddComponent<TokenController>();
    controller.onChosen = [](int tokenId, int playerId, std::span<const int> dice) {
      if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
        GamePlayManager::instance->PerformMyTurn(tokenId, playerId, dice);
      if (Present(SavedGame::instance, "SavedGame::instance"))
        SavedGame::instance->SaveSoon();  // the pop-up may wait now
    };
    controller.token_Sp = &body;
    controller.animChip = &chip;
    controller.animChip_Sp = &chipSprite;
    controller.iconPlus = &iconSprite;
    controller.DiceText = &text;
    return token;
  };
}

struct DiceArt {
  std::array<Sprite, 6> faces;
  std::vector<Sprite> frames;
  SeatCueArt cues;
};

DiceArt MakeDiceArt() {
  DiceArt art;
  art.cues = MakeSeatCueArt();
  for (int v = 1; v <= 6; ++v)
    art.faces[static_cast<size_t>(v - 1)] =
        Svg("dice_" + std::to_string(v), pictures::DiceFace(v), {0.5f, 0.5f});
  for (int f = 0; f < pictures::kRollFrames; ++f)
    art.frames.push_back(
        Svg("dice_roll_" + std::to_string(f), pictures::DiceRollFrame(f), {0.5f, 0.5f}));
  return art;
}

// A seat: child 0 its profile (name, turn arrow, finished badge), child 1 its dice "Dices".
GameObject& BuildSeat(GameObject& root, int seat, const DiceArt& art,
                      SpriteRenderer*& diceBackground) {
  const bool left = seat == 0 || seat == 3, bottom = seat == 0 || seat == 1;
  GameObject& player = root.AddChild("Player_" + std::to_string(seat));
  player.SetLocalPosition({left ? -kSeatX : kSeatX, bottom ? -kProfileY : kProfileY, 0});
  auto& controller = player.AddComponent<PlayerController>();

  GameObject& profile = player.AddChild("Profile");
  AddSprite(profile, Svg("profile", pictures::ProfilePanel(), {1.5f, 0.6f}), "Board", 0);
  GameObject& name = profile.AddChild("Text");
  auto& label = name.AddComponent<TextMesh>();
  label.fontSize = 0.26f;
  label.fitWidth = 1.36f;  // inside the plate's rounded ends
  label.minFontSize = 0.17f;
  label.SetSortingLayerName("Board");
  label.SetSortingOrder(1);
  GameObject& arrow = profile.AddChild("Arrow_Turn_Indicator");
  // Beside the dice on the board's side, pointing at them: the screen's edge stays free.
  arrow.SetLocalPosition({left ? 0.95f : -0.95f, bottom ? -kDiceOffsetY : kDiceOffsetY, 0});
  if (left) arrow.SetLocalRotation(180);
  AddSprite(arrow, Svg("turn_arrow", pictures::TurnArrow(), {0.4f, 0.4f}), "Board", 2);
  arrow.SetActive(false);
  GameObject& badge = profile.AddChild("Win_Image");
  // A crown on the plate's edge away from the dice, clear of the name.
  badge.SetLocalPosition({0, bottom ? 0.5f : -0.5f, 0});
  AddSprite(badge, Svg("win_badge", pictures::WinBadge(), {0.5f, 0.5f}), "Board", 2);
  badge.SetActive(false);

  GameObject& dices = player.AddChild("Dices");
  dices.SetLocalPosition({0, bottom ? -kDiceOffsetY : kDiceOffsetY, 0});
  GameObject& plate = dices.AddChild("Dice_Bg");
  diceBackground = &AddSprite(plate, {}, "Board", 0);
  auto& dice = dices.AddComponent<DiceController>();
  for (int d = 0; d < 2; ++d) {
    GameObject& die = dices.AddChild(d == 0 ? "Dice_One" : "Dice_Two");
    die.SetLocalPosition({d == 0 ? -0.32f : 0.32f, 0, 0});
    dice.dices[static_cast<size_t>(d)] = &AddSprite(die, art.faces[0], "Player", 0);
  }
  dice.normalDiceSprites = art.faces;
  dice.diceAnimationSprites = art.frames;
  auto& tap = dices.AddComponent<TapArea>();
  tap.size = {1.35f, 0.75f};
  tap.sortingLayerName = "Player";
  tap.SetEnabled(false);
  BuildSeatCues(profile, dices, left, art.cues);
  controller.SetProfile(profile);  // after the cues: it finds the lit plate too
  dices.SetActive(false);

  player.SetActive(false);
  return player;
}

// The pop-up with which a person picks one of two values; it is placed at the tapped token.
GameObject& BuildChoicePopUp(GameObject& boardFrame) {
  GameObject& popUp = boardFrame.AddChild("Choice_Dice");
  auto& option = popUp.AddComponent<DiceOption>();
  GameObject& canvas = popUp.AddChild("Canvas");
  canvas.SetLocalPosition({0, 0.62f, 0});
  auto& c = canvas.AddComponent<Canvas>();
  c.worldSpace = true;
  c.sortingOrder = 5;
  canvas.AddComponent<RectTransform>().sizeDelta = {240, 130};

  GameObject& panel = AddUi(canvas, "Panel", {0.5f, 0.5f}, {}, {200, 84});
  AddPanel(panel, 200, 84, palette::kCream, palette::kInk);
  std::array<Text*, 2> labels{};
  std::array<Button*, 2> buttons{};
  for (int k = 0; k < 2; ++k) {
    Button& b = AddButton(panel, k == 0 ? "Dice_One" : "Dice_Two", {0.5f, 0.5f},
                          {k == 0 ? -48.f : 48.f, 0, 0}, {80, 64}, "", 34, palette::kGreen,
                          palette::kGreenDark);
    labels[static_cast<size_t>(k)] = b.Object().Require("Text").GetComponent<Text>();
    buttons[static_cast<size_t>(k)] = &b;
    b.SetOnClick(
        [&option, k] { k == 0 ? option.DiceOneButtonClick() : option.DiceTwoButtonClick(); });
  }
  option.diceOneText = labels[0];
  option.diceTwoText = labels[1];
  // Enter takes the first value, as 1 does; the x stays out of the way: the back key is its.
  AddKeyFocus(canvas, {buttons[0], buttons[1]}, 0);

  Button& close = AddButton(canvas, "Button", {0.5f, 0.5f}, {0, 62, 0}, {40, 40}, "x", 24,
                            palette::kRed, palette::kRedDark);
  close.SetOnClick([] {
    if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
      GamePlayManager::instance->DisableChoice();
    if (Present(SavedGame::instance, "SavedGame::instance"))
      SavedGame::instance->SaveSoon();  // back to the tokens offered
  });
  option.closeButton = &close;
  popUp.SetActive(false);
  return popUp;
}

Template SoundTemplate() {
  return [](GameObject& parent) -> GameObject& {
    GameObject& o = parent.AddChild("SoundManager");
    o.SetTag("sound");
    auto& sounds = o.AddComponent<SoundsManager>();
    sounds.audioSource = &o.AddComponent<AudioSource>();
    const std::array<const char*, SoundsManager::kClips> clipNames{"dice", "move", "kill", "goal",
                                                                   "click"};
    for (size_t k = 0; k < clipNames.size(); ++k) {
      const std::string file = std::string("sounds/") + clipNames[k] + ".wav";
      sounds.audioClips[k] = {clipNames[k], parent.GetScene().AssetPath(file)};
    }
    return o;
  };
}

Template StackTemplate() {
  return [](GameObject& parent) -> GameObject& {
    GameObject& o = parent.AddChild("StackManager");
    o.SetTag("stack");
    o.AddComponent<StackManager>();
    return o;
  };
}

// A new game counts in the statistics once its first throw is made.
void CountFromFirstThrow() {
  if (Present(Statistics::instance, "Statistics::instance") &&
      Present(UiManager::instance, "UiManager::instance"))
    Statistics::instance->GameBegins(UiManager::instance->myMode == PlayerModeSelection::cpu,
                                     UiManager::instance->TableLevel());
}

bool IsComputerSeat(int playerIndex) {
  return Present(UiManager::instance, "UiManager::instance") &&
         UiManager::instance->IsComputer(playerIndex);
}

// Which seats the computer plays, and at what level.
void ConnectComputerSeats(GamePlayManager& game) {
  game.hooks.isComputer = IsComputerSeat;
  game.hooks.computerLevel = [](int) {
    return Present(ComputerMode::instince, "ComputerMode::instince") ? ComputerMode::instince->level
                                                                     : ComputerLevel::Easy;
  };
}

// What the players hear and feel: the sounds and the turn's buzz.
void ConnectSoundAndBuzz(GamePlayManager& game) {
  game.hooks.playSound = [](TableSound sound) {
    if (Present(SoundsManager::instance, "SoundsManager::instance"))
      SoundsManager::instance->Play(sound);
  };
  game.hooks.buzz = [] {
    if (Present(UiManager::instance, "UiManager::instance")) UiManager::instance->TurnBuzz();
  };
}

// The winner list comes when the game is over and goes when the players leave it: the turn's
// cues go with the game.
void ConnectWinners(GamePlayManager& game, TurnCues& cues) {
  game.hooks.showWinners = [&cues](const std::vector<int>& winners) {
    cues.Clear();
    if (Present(UiManager::instance, "UiManager::instance"))
      UiManager::instance->SetWinnerPlayer(winners);
    if (Present(Statistics::instance, "Statistics::instance") &&
        Present(UiManager::instance, "UiManager::instance")) {
      // The person always takes the first seat of a game against the computer.
      const bool computer = UiManager::instance->myMode == PlayerModeSelection::cpu;
      Statistics::instance->GameOver(computer && !winners.empty() && winners.front() == 0);
    }
  };
  game.hooks.hideWinners = [&cues] {
    cues.Clear();
    if (Present(UiManager::instance, "UiManager::instance")) UiManager::instance->HideWinnerList();
  };
}

// The turn's cues: whose turn begins, and what happened in it.
void ConnectTurnCues(GamePlayManager& game, TurnCues& cues) {
  game.hooks.turnBegins = [&cues](int playerIndex) {
    cues.TurnBegins(playerIndex, !IsComputerSeat(playerIndex));
  };
  game.hooks.news = [&cues](TableNews news) { cues.Tell(news); };
}

// What is kept of a game: the dice thrown in the statistics, and the game itself wherever it
// waits (a turn offered, tokens offered to a person) and when its options change.
void ConnectRecords(GamePlayManager& game) {
  game.hooks.thrown = [](int one, int two) {
    if (Present(Statistics::instance, "Statistics::instance"))
      Statistics::instance->Thrown(one, two);
  };
  game.hooks.restPoint = [] {
    if (Present(SavedGame::instance, "SavedGame::instance")) SavedGame::instance->SaveNow();
  };
  game.onRulesEvent = [](const Event& event) {
    if (event.kind == EventKind::Options && Present(SavedGame::instance, "SavedGame::instance"))
      SavedGame::instance->SaveSoon();
  };
}

// The board's layout seats the game's players, and once every one is seated a new game begins:
// counted, the kept one forgotten, the first turn given, and an ad shown.
void ConnectSetUp(GamePlayManager& game, BoardSetUP& setUp) {
  for (size_t s = 0; s < game.allPlayer.size(); ++s) setUp.seats[s] = game.allPlayer[s];
  setUp.isComputer = IsComputerSeat;
  setUp.onSeated = [](GameObject& seat) {
    if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
      GamePlayManager::instance->SeatPlayer(seat);
  };
  setUp.onLaidOut = [] {
    if (Present(SavedGame::instance, "SavedGame::instance"))
      SavedGame::instance->Forget();  // a new game: the kept one is gone
    CountFromFirstThrow();
    if (Present(GamePlayManager::instance, "GamePlayManager::instance")) {
      GamePlayManager::instance->TURN_INDEX = -1;
      GamePlayManager::instance->TurnManager();
    }
    // A build may leave the ads out: no ad service is a normal state, said nowhere.
    if (AdmobManager::instance) AdmobManager::instance->ShowInterstitial();
  };
}

// The rules and the board's layout make things happen in the screens around them only through
// these hooks: the computer's players, sounds, the turn's buzz, the winner list, the turn's
// cues, the statistics and the kept game, the ads.
void ConnectTable(GamePlayManager& game, BoardSetUP& setUp, TurnCues& cues) {
  ConnectComputerSeats(game);
  ConnectSoundAndBuzz(game);
  ConnectWinners(game, cues);
  ConnectTurnCues(game, cues);
  ConnectRecords(game);
  ConnectSetUp(game, setUp);
}

}  // namespace

SceneHooks BuildGameScene(Scene& scene) {
  GameObject& root = scene.Root();
  // The board under the tokens, and a moving token above them all.
  scene.SetSortingLayers({"Board", "Player", "PlayerMoving"});

  // First, so that the sound, ad, analytics and stack objects exist before anything else wakes.
  auto& singletons = root.AddChild("Singletons").AddComponent<SingletonPersistanceClass>();
  singletons.soundManagerInstance = SoundTemplate();
  singletons.admobManagerInstance = AdsTemplate();
  singletons.FireBaseInstance = AnalyticsTemplate();
  singletons.StackManager = StackTemplate();

  GameObject& managers = root.AddChild("Managers");
  auto& ui = managers.AddChild("UiManager").AddComponent<UiManager>();
  auto& local = managers.AddChild("LocalMode").AddComponent<LocalMode>();
  auto& computer = managers.AddChild("ComputerMode").AddComponent<ComputerMode>();
  auto& game = managers.AddChild("GamePlayManager").AddComponent<GamePlayManager>();
  auto& setUp = managers.AddChild("BoardSetUP").AddComponent<BoardSetUP>();
  managers.AddChild("ShareBunch").AddComponent<ShareBunch>();
  auto& statistics = managers.AddChild("Statistics").AddComponent<Statistics>();
  auto& saved = managers.AddChild("SavedGame").AddComponent<SavedGame>();

  // The game screen: the board, the seats and the buttons over them. Hidden until a game starts.
  GameObject& gamePlay = root.AddChild("Game_Play");
  ui.gamePlay = &gamePlay;
  // Everything placed in board coordinates hangs under one frame at the world origin, which
  // shrinks to fit screens narrower than the reference shape.
  GameObject& frame = gamePlay.AddChild("Board_Frame");
  // The fitting acts when it starts, so it sits with the managers, which are shown from the start.
  auto& fitting = managers.AddChild("ScreenAdaption").AddComponent<ScreenAdaption>();
  fitting.parent = &frame;
  GameObject& board = frame.AddChild("Board");
  AddSprite(board, Svg("board", pictures::Board(), {kBoardSize, kBoardSize}), "Board", 0);
  GameObject& tiles = frame.AddChild("Tiles");
  std::array<GameObject*, kSeats> tokenParents{};
  for (size_t s = 0; s < kSeats; ++s)
    tokenParents[s] = &frame.AddChild("Tokens_" + std::to_string(s));
  GameObject& popUp = BuildChoicePopUp(frame);
  AddKeyboardPlay(managers, frame, popUp);
  TurnCues& cues = BuildTurnCues(frame);

  const DiceArt dice = MakeDiceArt();
  std::array<SpriteRenderer*, kSeats> diceBackgrounds{};
  for (int s = 0; s < kSeats; ++s)
    game.allPlayer.push_back(
        &BuildSeat(gamePlay, s, dice, diceBackgrounds[static_cast<size_t>(s)]));
  auto& layout = managers.AddChild("TableLayout").AddComponent<TableLayout>();
  layout.boardFrame = &frame;
  layout.boardSize = kBoardSize;
  for (size_t s = 0; s < kSeats; ++s) layout.seats[s] = game.allPlayer[s];
  layout.onFoldOutChosen = [&ui](bool down) { ui.settingsFoldDown = down; };
  fitting.onFitted = [&layout](float scale, Size screen) { layout.Fit(scale, screen); };
  gamePlay.SetActive(false);

  // The menus and panels around the game, and the buttons over the board.
  GameObject& canvas = root.AddChild("Canvas");
  canvas.AddComponent<Canvas>().sortingOrder = 10;
  BuildScreens({canvas, gamePlay, ui, local, computer, setUp, layout});
  statistics.panel = ui.statisticsPanel;
  saved.menu = ui.main_Menu;
  if (ui.main_Menu) ui.main_Menu->AddComponent<ContinueRefresher>();

  game.SetChoicePopUp(popUp);
  game.tilesWallHighLighter = &tiles;

  setUp.GreadPrifebRow = TileTemplate(false);
  setUp.GreadPrifebColumn = TileTemplate(true);
  setUp.tilesParent = &tiles;
  setUp.Board = &board;
  setUp.playerTokenPrifeb = TokenTemplate();
  setUp.playerTokenParentTransform = tokenParents;
  for (int c = 0; c < kColours; ++c) {
    setUp.tokenColorTypeSprites[static_cast<size_t>(c)] = Svg(
        "token_" + std::to_string(c), pictures::Token(c), {kTokenPictureSize, kTokenPictureSize});
    setUp.diceBgSprites[static_cast<size_t>(c)] =
        Svg("dice_bg_" + std::to_string(c), pictures::DiceBackground(c), {1.35f, 0.75f});
  }
  setUp.playerDiceBgSpriteRenderer = diceBackgrounds;
  ConnectTable(game, setUp, cues);
  // The local ads' card says what closing it leads to (a test's own ad services have none).
  if (auto* cards = scene.GetQuiet<LocalAdScreen>()) cards->afterClose = AfterTheInterstitial;
  // The player's pace from the first game on, new or continued: the table registers only after
  // UiManager has started, so it takes the pace here; the settings panel gives it every change.
  game.pace = ui.Pace();

  SceneHooks hooks;
  hooks.dumpState = DumpGameState;
  hooks.keepGames = [&saved](const std::filesystem::path& folder) {
    saved.KeepIn(folder / SavedGame::kFileName);
  };
  return hooks;
}

}  // namespace vorandel
