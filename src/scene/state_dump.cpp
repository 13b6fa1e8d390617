/*
 * Collects a snapshot of the running game into one JSON value. DumpGameState takes the state of
 * the rules first, then the names of the shown panels, the notice, settings and sound, and last
 * calls ScreenRects for where things stand in pixels. The rectangle helpers turn a missing object
 * or component into an empty rectangle, so its key stays present. Both the game and UI managers
 * must exist; otherwise the result is JSON null.
 */
#include "scene/state_dump.h"

#include <cmath>

#include "board/board_set_up.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/audio_source.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "scene/screen_rects.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/sounds_manager.h"
#include "shell/ui_manager.h"

namespace vorandel {

namespace {

nlohmann::json Json(const PixelRect& r) {
  return nlohmann::json::array(
      {std::lround(r.x), std::lround(r.y), std::lround(r.w), std::lround(r.h)});
}

PixelRect SpriteOnScreen(const GameObject* o, Size screen) {
  // Nothing here asks whether the object is active; only a null object or one without a sprite is
  // turned into zeros.
  const auto* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr;
  return sprite ? WorldBoxOnScreen(*o, sprite->GetSprite().size, {}, screen) : PixelRect{};
}

// The name as drawn: where its text lands, fitted to the plate.
PixelRect NameOnScreen(const GameObject* o) {
  const auto* label = o ? o->GetComponent<TextMesh>() : nullptr;
  if (!label) return {};
  const std::optional<TextOnScreen> drawn = o->GetScene().DrawnText(*label);
  return drawn ? PixelRect{drawn->x, drawn->y, drawn->w, drawn->h} : PixelRect{};
}

// Where each token of a player is tapped to choose it, by token id; null for one not offered now.
nlohmann::json TokensOnScreen(const PlayerController& player, Size screen) {
  nlohmann::json rects = nlohmann::json::array();
  for (int t = 0; t < static_cast<int>(player.playerTokenList.size()); ++t) {
    const TokenController& token = player.Token(t);
    const TapArea* tap = token.GetTapArea();
    // The tap area must be live and the token eligible. A null still takes its slot, so the array
    // index stays the token id: with only token 2 of four offered, the result is [null, null,
    // rectangle, null].
    rects.push_back(tap && tap->IsActiveAndEnabled() && token.isEligibleToRoted
                        ? Json(WorldBoxOnScreen(tap->Object(), tap->size, tap->offset, screen))
                        : nlohmann::json(nullptr));
  }
  return rects;
}

// Where the board, the seats and every shown button stand on the screen, in pixels.
nlohmann::json ScreenRects(const Scene& scene, const GamePlayManager& game, Size screen) {
  nlohmann::json out;
  out["size"] = {screen.width, screen.height};
  const BoardSetUP* setUp = BoardSetUP::instance;
  out["board"] = Json(SpriteOnScreen(setUp ? setUp->Board : nullptr, screen));
  nlohmann::json seats = nlohmann::json::array();
  for (int p = 0; p < game.SeatedCount(); ++p) {
    // allPlayer is indexed by seat while p counts players, so SeatOf has to translate between
    // them.
    const GameObject* seat = game.allPlayer[static_cast<size_t>(game.SeatOf(p))];
    // The dice are found by position, as the child at index 1; TurnCues::Clear relies on the same
    // order of children.
    const GameObject* dice = seat->GetChild(1);
    const auto* tap = dice ? dice->GetComponent<TapArea>() : nullptr;
    seats.push_back(
        {{"dice",
          Json(tap ? WorldBoxOnScreen(*dice, tap->size, tap->offset, screen) : PixelRect{})},
         {"arrow", Json(SpriteOnScreen(seat->FindQuiet("Profile/Arrow_Turn_Indicator"), screen))},
         {"plate", Json(SpriteOnScreen(seat->FindQuiet("Profile"), screen))},
         {"name", Json(NameOnScreen(seat->FindQuiet("Profile/Text")))},
         {"tokens", TokensOnScreen(game.Player(p), screen)}});
  }
  out["seats"] = seats;
  nlohmann::json buttons = nlohmann::json::object();
  // A lambda has no name to call itself by, so it is passed in as `self`. Returning at an inactive
  // object skips everything below it, which keeps buttons on hidden panels out.
  auto walk = [&](const GameObject& o, auto& self) -> void {
    if (!o.ActiveSelf()) return;
    if (o.GetComponent<Button>()) buttons[o.Path()] = Json(UiOnScreen(o, screen));
    for (auto& child : o.Children()) self(*child, self);
  };
  walk(scene.Root(), walk);
  out["buttons"] = buttons;
  return out;
}

}  // namespace

nlohmann::json DumpGameState() {
  GamePlayManager* game = GamePlayManager::instance;
  UiManager* ui = UiManager::instance;
  if (!game || !ui) return nullptr;
  nlohmann::json state;
  state["turn_index"] = GamePlayManager::instance->TURN_INDEX;
  state["mode"] = ui->myMode == PlayerModeSelection::cpu ? "cpu" : "local";

  nlohmann::json players = nlohmann::json::array();
  for (int p = 0; p < game->SeatedCount(); ++p) {
    const PlayerController& player = game->Player(p);
    // Starts as an array so that an empty token list is written as [] and not as null.
    nlohmann::json tokens = nlohmann::json::array();
    for (int t = 0; t < static_cast<int>(player.playerTokenList.size()); ++t)
      tokens.push_back({{"local", player.Token(t).tokenLocalIndex},
                        {"global", player.Token(t).tokenGlobalIndex}});
    // nlohmann reads a braced list as an object only while every element is a pair led by a
    // string; one element of another shape would turn the whole entry into an array.
    players.push_back({{"seat", game->SeatOf(p)},
                       {"name", player.playerName},
                       {"colour", player.colour},
                       {"is_win", player.isWin},
                       {"tokens", tokens}});
  }
  state["players"] = players;
  state["dice_store"] = game->diceStoreInList;
  state["walls"] = game->wallPositionList;
  state["winners"] = game->winnerPlayerIndex;
  const BoardSetUP* setUp = BoardSetUP::instance;
  state["board_rotation"] = setUp && setUp->Board ? setUp->Board->LocalRotation() : 0.f;

  // Screens, pop-ups, the ad cards and the notice, by object name, in a fixed order.
  Scene& scene = ui->GetScene();
  nlohmann::json panels = nlohmann::json::array();
  auto shown = [&](GameObject* o) {
    if (o && o->ActiveInHierarchy()) panels.push_back(o->Name());
  };
  shown(ui->main_Menu);
  // FindQuiet is called through main_Menu, so that pointer is tested first; a null result is
  // handled by `shown`.
  if (ui->main_Menu) shown(ui->main_Menu->FindQuiet("UpDate_Panel"));
  if (Present(LocalMode::instince, "LocalMode::instince"))
    shown(LocalMode::instince->localSelection);
  if (Present(ComputerMode::instince, "ComputerMode::instince"))
    shown(ComputerMode::instince->compureSelection);
  shown(ui->gamePlay);
  shown(game->choiceDiceInMove);
  shown(ui->setting_game_play);
  shown(ui->winnerPanel);
  for (GameObject* o :
       {ui->qustion_Panel, ui->setting_panel, ui->QuitPanelObject, ui->askForConfirmation})
    shown(o);
  for (const char* path : {"Ads/Interstitial", "Ads/Video", "Notice"})
    shown(scene.Root().FindQuiet(path));
  state["panels"] = panels;

  std::string notice;
  // The notice stays an empty string unless its text object is active and has a Text component.
  if (GameObject* n = scene.Root().FindQuiet("Notice/Text"); n && n->ActiveInHierarchy())
    if (auto* text = n->GetComponent<Text>()) notice = text->GetText();
  state["notice"] = notice;
  SettingsStore& settings = ui->Settings();
  state["settings"] = {{"Music", settings.GetInt("Music", 1)},
                       {"Vibrate", settings.GetInt("Vibrate", 1)},
                       {"coins", settings.GetInt("coins", 0)},
                       {"Pace", ui->Pace()}};
  const AudioSource* audio = Present(SoundsManager::instance, "SoundsManager::instance")
                                 ? SoundsManager::instance->audioSource
                                 : nullptr;
  // A volume of 0 can also mean that there is no audio source, just as a board rotation of 0 can
  // mean no board.
  state["volume"] = audio ? audio->Volume() : 0.f;
  state["clipboard"] = ui->GetDevice().ClipboardText();
  state["screen"] = ScreenRects(scene, *game, ui->GetDevice().ScreenSize());
  return state;
}

}  // namespace vorandel
