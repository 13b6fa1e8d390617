/*
 * Shows whose turn it is and what just happened, with lit name plates, dice hints and a banner of
 * short messages. BuildSeatCues and BuildTurnCues create the objects hidden or disabled and hand
 * pointers to the DiceController and to TurnCues, which work through them during play. Tell queues
 * a message in shown_, Layout draws the first count_ entries, and a delayed Hide empties the
 * queue; Clear does that at once and resets every seat.
 */
#include "scene/turn_cues.h"

#include <string>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "rules/dice_controller.h"
#include "rules/game_play_manager.h"
#include "scene/game_pictures.h"

namespace vorandel {

namespace {

// Nearly the board's width (5.6): the longest message takes about 18 line heights.
constexpr float kBannerWidth = 5.2f;
constexpr float kLineHeight = 0.26f;
constexpr float kLineGap = 0.38f;  // between the centres of two lines
// Invoke and CancelInvoke must use the same name, or the pending Hide would not be cancelled.
constexpr const char* kHideCall = "HideBanner";

// Every word the cues show is here and in Words, for translating.
constexpr std::string_view kTapHint = "Tap";

}  // namespace

std::string_view TurnCues::Words(TableNews news) {
  // Changing either bonus stops the build here until the numbers in the texts below are changed
  // too.
  static_assert(kKillBonus == 20 && kHomeBonus == 10, "the messages name the bonuses");
  switch (news) {
    case TableNews::NoMove:
      return "No move";
    case TableNews::Doubles:
      return "Doubles! Throw again";
    case TableNews::KillBonus:
      return "+20 for the kill";
    case TableNews::HomeBonus:
      return "+10 for reaching home";
    case TableNews::BonusLost:
      return "No move for the bonus";
    case TableNews::ThirdDoubles:
      return "Third doubles: back to the nest";
  }
  return "";
}

void TurnCues::TurnBegins(int playerIndex, bool tappable) {
  GamePlayManager* game = GamePlayManager::instance;
  if (!game) return;
  // The seats out of this game are hidden, and Clear put their plates out when the last ended.
  for (int p = 0; p < game->SeatedCount(); ++p) game->Player(p).ShowTurnPlate(p == playerIndex);
  game->Dice(playerIndex).ShowWaiting(tappable);
}

void TurnCues::Tell(TableNews news) {
  // When full, the entries move down one and the oldest drops out: after "No move" and "+20 for
  // the kill", a third message leaves "+20 for the kill" first and the new one second. This keeps
  // count_ within the array.
  if (count_ == kLines) {
    for (size_t k = 1; k < kLines; ++k) shown_[k - 1] = shown_[k];
    --count_;
  }
  shown_[count_++] = Words(news);
  Layout();
  // Each message is given its full time, the earlier ones with it.
  CancelInvoke(kHideCall);
  // With a delay of 1.2 seconds, messages at 0 and 1.0 both go at 2.2; had the first call not been
  // cancelled, it would hide the second message after 0.2.
  const GamePlayManager* game = GamePlayManager::instance;
  Invoke(kHideCall, game ? game->Paced(kMessageSeconds) : kMessageSeconds, [this] { Hide(); });
}

void TurnCues::Clear() {
  // Every seat, whether or not it sits in the game being left.
  if (GamePlayManager* game = GamePlayManager::instance; Present(game, "GamePlayManager::instance"))
    for (GameObject* seat : game->allPlayer) {
      if (auto* player = seat->GetComponent<PlayerController>()) player->ShowTurnPlate(false);
      if (auto* dice = seat->RequireChild(1).GetComponent<DiceController>()) dice->ShowAtRest();
    }
  // A call left pending could close the next game's first message early.
  CancelInvoke(kHideCall);
  Hide();
}

void TurnCues::Hide() {
  // The old texts stay in shown_, but Layout reads only below count_, so the next message starts
  // at the first line.
  count_ = 0;
  if (banner) banner->SetActive(false);
}

void TurnCues::Layout() {
  // Needs count_ of at least 1, since it is unsigned and 0 - 1 would wrap; Tell adds its message
  // before calling Layout.
  if (bannerPlate) bannerPlate->SetSprite(plates[count_ - 1]);
  // Centres the lines about the banner's middle: one line sits at 0, two at 0.19 and -0.19.
  const float top = kLineGap * static_cast<float>(count_ - 1) / 2;
  for (size_t k = 0; k < kLines; ++k) {
    TextMesh* line = bannerLines[k];
    if (!line) continue;
    line->SetText(k < count_ ? shown_[k] : std::string_view{});
    line->Object().SetLocalPosition({0, top - kLineGap * static_cast<float>(k), 0});
  }
  if (banner) banner->SetActive(true);
}

SeatCueArt MakeSeatCueArt() {
  const auto svg = [](const char* id, std::string text, Vector2 size) {
    return Sprite{Picture::FromSvg(id, std::move(text)), size};
  };
  SeatCueArt art;
  art.waitingFace = svg("dice_waiting", pictures::WaitingDiceFace(), {0.5f, 0.5f});
  art.glow = svg("dice_glow", pictures::DiceGlow(), {1.65f, 1.05f});
  art.turnPlate = svg("turn_plate", pictures::TurnPlate(), {1.62f, 0.72f});
  // Shares the waiting face's picture, so waitingFace must be set before this.
  art.smallFace = {art.waitingFace.picture, {0.28f, 0.28f}};
  return art;
}

void BuildSeatCues(GameObject& profile, GameObject& dices, bool left, const SeatCueArt& art) {
  // The sign that points from the plate to the screen's middle: the last throw stands at x 0.94
  // for a left seat and -0.94 for a right one.
  const float inward = left ? 1.f : -1.f;
  const auto add = [](GameObject& o, const Sprite& sprite, int order) -> SpriteRenderer& {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName("Board");
    r.SetSortingOrder(order);
    return r;
  };
  // Over the plate, under the name (order 1).
  GameObject& plate = profile.AddChild("Turn_Plate");
  add(plate, art.turnPlate, 0);
  plate.SetActive(false);

  auto& dice = *dices.GetComponent<DiceController>();
  GameObject& last = profile.AddChild("Last_Throw");
  last.SetLocalPosition({inward * 0.94f, 0, 0});
  for (size_t d = 0; d < 2; ++d) {
    GameObject& face = last.AddChild(d == 0 ? "Die_One" : "Die_Two");
    // Centres 0.30 apart leave a gap of 0.02 between faces 0.28 high.
    face.SetLocalPosition({0, d == 0 ? 0.15f : -0.15f, 0});
    dice.lastThrow[d] = &add(face, art.smallFace, 2);
    dice.lastThrow[d]->SetEnabled(false);  // until the seat's first throw
  }

  GameObject& hint = dices.AddChild("Tap_Hint");
  add(hint, art.glow, -1);  // behind the plate
  // Past the dice's outer edge: the arrow stands on their inner side.
  GameObject& word = hint.AddChild("Text");
  // Dice below their parent's origin get the word at y -0.56, the others at 0.56, just past the
  // glow's half height of 0.525.
  const float outward = dices.LocalPosition().y < 0 ? -1.f : 1.f;
  word.SetLocalPosition({0, outward * 0.56f, 0});
  auto& text = word.AddComponent<TextMesh>();
  text.SetText(kTapHint);
  text.fontSize = 0.3f;
  text.SetColor(Color::Rgb(0xffe066));
  text.SetSortingLayerName("Board");
  text.SetSortingOrder(2);
  hint.SetActive(false);
  dice.tapHint = &hint;
  dice.waitingSprite = art.waitingFace;
}

TurnCues& BuildTurnCues(GameObject& boardFrame) {
  GameObject& holder = boardFrame.AddChild("Turn_Cues");
  auto& cues = holder.AddComponent<TurnCues>();
  GameObject& banner = holder.AddChild("Banner");
  // Over everything on the board, a moving token included.
  auto& plate = banner.AddComponent<SpriteRenderer>();
  plate.SetSortingLayerName("PlayerMoving");
  plate.SetSortingOrder(20);
  // Entry n - 1 is the plate for n lines, and the second is higher by one kLineGap (1.0 - 0.62 =
  // 0.38). Raising kLines needs a further plate here.
  cues.plates[0] = {Picture::FromSvg("banner_1", pictures::BannerPlate(1)), {kBannerWidth, 0.62f}};
  cues.plates[1] = {Picture::FromSvg("banner_2", pictures::BannerPlate(2)), {kBannerWidth, 1.0f}};
  plate.SetSprite(cues.plates[0]);
  for (size_t k = 0; k < TurnCues::kLines; ++k) {
    GameObject& line = banner.AddChild("Line_" + std::to_string(k));
    auto& text = line.AddComponent<TextMesh>();
    text.fontSize = kLineHeight;
    text.SetColor(Color::Rgb(0xfff6d8));
    text.SetSortingLayerName("PlayerMoving");
    text.SetSortingOrder(21);
    cues.bannerLines[k] = &text;
  }
  cues.banner = &banner;
  cues.bannerPlate = &plate;
  banner.SetActive(false);
  return cues;
}

}  // namespace vorandel
