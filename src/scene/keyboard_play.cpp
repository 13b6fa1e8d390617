#include "scene/keyboard_play.h"

#include <algorithm>
#include <string>

#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"
#include "scene/game_pictures.h"

namespace vorandel {

namespace {

// The ring's drawn size at picture scale 1: around the token (0.7) and its spinning chip.
constexpr float kRingSize = 1.05f;

bool PersonToMove(const GamePlayManager& game) {
  const int player = GamePlayManager::instance->TURN_INDEX;
  return game.IsGameRunning() && player < game.SeatedCount() &&
         !(game.hooks.isComputer && game.hooks.isComputer(player));
}

template <class List>
bool Holds(const List& offer, int tokenId) {
  return std::find(offer.begin(), offer.end(), tokenId) != offer.end();
}

// What a tap on the area calls; a copy, as the input takes it, since the handler may replace it.
void TapThrough(const TapArea& area) {
  auto handler = area.onTap;
  if (handler) handler();
}

}  // namespace

KeyboardPlay::Offer KeyboardPlay::OfferedTokens(const GamePlayManager& game) {
  Offer offer;
  if (!PersonToMove(game)) return offer;
  const int player = GamePlayManager::instance->TURN_INDEX;
  if (game.Player(player).playerTokenList.size() != kTokensPerPlayer) return offer;  // laying out
  for (int t = 0; t < kTokensPerPlayer; ++t) {
    const TokenController& token = game.Token(player, t);
    const TapArea* tap = token.GetTapArea();
    if (token.isEligibleToRoted && tap && tap->IsActiveAndEnabled() && !Covered(token.Object()))
      offer.push_back(t);
  }
  return offer;
}

void KeyboardPlay::Update(float /*dt*/) {
  const std::vector<Key>& keys = GetScene().GetInput().KeysDown();
  // Until a key is first used nothing shows: tap play stays exactly as it was.
  if (keys.empty() && !following_) return;
  GamePlayManager* game = GamePlayManager::instance;
  if (!game) return;
  for (Key key : keys) Press(*game, key);
  if (following_) PlaceRing(*game, OfferedTokens(*game));
}

void KeyboardPlay::Press(GamePlayManager& game, Key key) {
  if (key == Key::Backspace) return;
  // A keyboard player from now on: each offer shows the focus at once.
  if (!following_) SetUpdatingAlong(true);
  following_ = true;
  const Offer offer = OfferedTokens(game);
  switch (key) {
    case Key::Space:
      Throw(game);
      break;
    case Key::Enter:
      if (offer.empty())
        Throw(game);
      else if (ringShown_ && Holds(offer, focus_))
        Choose(game, focus_);
      else
        MoveFocus(offer, 1);  // a focus not yet seen is shown first, never picked blind
      break;
    case Key::Tab:
    case Key::Right:
    case Key::Down:
      MoveFocus(offer, 1);
      break;
    case Key::BackTab:
    case Key::Left:
    case Key::Up:
      MoveFocus(offer, -1);
      break;
    case Key::Digit1:
      PickValue(0);
      break;
    case Key::Digit2:
      PickValue(1);
      break;
    case Key::Backspace:
    case Key::Escape:  // the back key's, never among the keys
      break;
  }
}

void KeyboardPlay::Throw(GamePlayManager& game) {
  if (!PersonToMove(game)) return;
  GameObject& dice = game.DiceObject(GamePlayManager::instance->TURN_INDEX);
  const TapArea* tap = dice.GetComponent<TapArea>();
  if (!tap || !tap->IsActiveAndEnabled() || Covered(dice)) return;
  TapThrough(*tap);
}

void KeyboardPlay::Choose(GamePlayManager& game, int tokenId) {
  TapThrough(*game.Token(GamePlayManager::instance->TURN_INDEX, tokenId).GetTapArea());
}

void KeyboardPlay::MoveFocus(const Offer& offer, int step) {
  if (offer.empty()) return;
  const int n = static_cast<int>(offer.size());
  const auto at = std::find(offer.begin(), offer.end(), focus_);
  // Without a focus the first step forwards lands on the first token, backwards on the last.
  const int from = at != offer.end() ? static_cast<int>(at - offer.begin()) : (step > 0 ? -1 : n);
  focus_ = offer[static_cast<size_t>(((from + step) % n + n) % n)];
  focusTurn_ = GamePlayManager::instance->TURN_INDEX;
  ringShown_ = true;
}

void KeyboardPlay::PickValue(size_t button) {
  Button* b = popUpButtons[button];
  if (!b || !b->IsActiveAndEnabled() || !b->interactable) return;
  Scene& scene = GetScene();
  GameObject& object = b->Object();
  // As a tap: only when nothing lies over the button, and not before it takes taps.
  const Vector2 at = ScreenPointOf(object, GetDevice().ScreenSize());
  if (scene.GetInput().TargetAt(scene, at) != &object || scene.Time() < b->acceptTapsFrom) return;
  b->Click();
}

bool KeyboardPlay::Covered(const GameObject& object) {
  Scene& scene = GetScene();
  return scene.GetInput().UiAt(scene, ScreenPointOf(object, GetDevice().ScreenSize()));
}

void KeyboardPlay::PlaceRing(GamePlayManager& game, const Offer& offer) {
  // A new turn starts on its first offered token; within a turn the focus waits on its token
  // between offers.
  if (focusTurn_ != GamePlayManager::instance->TURN_INDEX) focus_ = -1;
  if (!offer.empty() && !Holds(offer, focus_)) {
    focus_ = offer.front();
    focusTurn_ = GamePlayManager::instance->TURN_INDEX;
  }
  ringShown_ = Holds(offer, focus_);
  if (!focusRing) return;
  if (ringShown_) {
    const GameObject& picture = game.Token(GamePlayManager::instance->TURN_INDEX, focus_).Object();
    const Affine m = focusRing->Parent()->WorldMatrix().Inverse() * picture.WorldMatrix();
    focusRing->SetLocalPosition({m.tx, m.ty, 0});
    focusRing->SetLocalScale(m.ScaleX());
  }
  focusRing->SetActive(ringShown_);
}

void AddKeyboardPlay(GameObject& managers, GameObject& boardFrame, GameObject& choicePopUp) {
  auto& keys = managers.AddChild("KeyboardPlay").AddComponent<KeyboardPlay>();
  GameObject& ring = boardFrame.AddChild("Key_Focus");
  auto& sprite = ring.AddComponent<SpriteRenderer>();
  sprite.SetSprite({Picture::FromSvg("key_focus", pictures::FocusRing()), {kRingSize, kRingSize}});
  // Above the tokens and their chips, below the values written over them.
  sprite.SetSortingLayerName("PlayerMoving");
  sprite.SetSortingOrder(5);
  ring.SetActive(false);
  keys.focusRing = &ring;
  for (size_t k = 0; k < keys.popUpButtons.size(); ++k)
    keys.popUpButtons[k] =
        choicePopUp.Require(k == 0 ? "Canvas/Panel/Dice_One" : "Canvas/Panel/Dice_Two")
            .GetComponent<Button>();
}

}  // namespace vorandel
