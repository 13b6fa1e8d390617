/*
 * Shows a seat's two dice and hands a tap on them to the GamePlayManager, whose coroutine makes
 * the throw. PlayDiceAnimation stores both values at once and leaves the rolling frames and final
 * faces to a coroutine, so the values can be read before the picture settles. Spending a die dims
 * it and overwrites its value with -1, while IncreaseAlphaOfUsedDice brings back only the look.
 * The profile faces in lastThrow outlast the roll, and ShowAtRest copies them back.
 */
#include "rules/dice_controller.h"

#include "platform/game_object.h"
#include "platform/guard.h"
#include "rules/game_play_manager.h"

namespace vorandel {

void DiceController::Awake() {
  if (auto* tap = Object().GetComponent<TapArea>()) tap->onTap = [this] { OnDiceTap(); };
}

void DiceController::OnDiceTap() {
  GamePlayManager* manager = GamePlayManager::instance;
  if (!manager) return;
  manager->DiceColliderFalse();
  manager->StartCoroutine(manager->GenareteDiceValue());
}

void DiceController::PlayDiceAnimation(int oneDiceValue, int twoDiceValue) {
  HideTapHint();
  FIRST_DICE = oneDiceValue;
  SECOND_DICE = twoDiceValue;
  StartCoroutine(DiceAnimation(oneDiceValue, twoDiceValue));
}

Routine DiceController::DiceAnimation(int oneDiceValue, int twoDiceValue) {
  if (Present(GamePlayManager::instance, "GamePlayManager::instance"))
    GamePlayManager::instance->PlaySound(TableSound::DiceThrow);
  // The manager is looked up afresh for each frame, so a changed pace takes hold in the middle of
  // a roll.
  for (const Sprite& frame : diceAnimationSprites) {
    for (SpriteRenderer* die : dices) die->SetSprite(frame);
    co_await Wait(Present(GamePlayManager::instance, "GamePlayManager::instance")
                      ? GamePlayManager::instance->Paced(kFrameSeconds)
                      : kFrameSeconds);
  }
  // A value outside 1 to 6 leaves the die as the roll left it; a 4 takes entry 3.
  if (oneDiceValue >= 1 && oneDiceValue <= 6)
    dices[0]->SetSprite(normalDiceSprites[static_cast<size_t>(oneDiceValue - 1)]);
  if (twoDiceValue >= 1 && twoDiceValue <= 6)
    dices[1]->SetSprite(normalDiceSprites[static_cast<size_t>(twoDiceValue - 1)]);
  // The same faces, smaller, at the profile: they stay when the dice are put away.
  const std::array<int, 2> values{oneDiceValue, twoDiceValue};
  for (size_t d = 0; d < lastThrow.size(); ++d) {
    SpriteRenderer* face = lastThrow[d];
    if (!face || values[d] < 1 || values[d] > 6) continue;
    // Keeps the renderer's own size, since the sprite's would draw the face as large as the dice.
    const Vector2 size = face->GetSprite().size;
    face->SetSprite({normalDiceSprites[static_cast<size_t>(values[d] - 1)].picture, size});
    face->SetEnabled(true);
  }
}

void DiceController::ShowWaiting(bool tappable) {
  if (waitingSprite)
    for (SpriteRenderer* die : dices) die->SetSprite(waitingSprite);
  if (tapHint) tapHint->SetActive(tappable);
}

void DiceController::HideTapHint() {
  if (tapHint) tapHint->SetActive(false);
}

void DiceController::IncreaseAlphaOfUsedDice() {
  Color c = dices[0]->GetColor();
  c.a = 1;
  for (SpriteRenderer* die : dices) die->SetColor(c);
}

void DiceController::DecreaseAlphaOfUsedDice(int diceValue) {
  Color dim = dices[0]->GetColor();
  dim.a = 0.5f;
  // A double is spent one die at a time: after 4 and 4, the first call leaves -1 and 4, the second
  // -1 and -1.
  if (diceValue == FIRST_DICE && diceValue != -1) {
    dices[0]->SetColor(dim);
    FIRST_DICE = -1;
  } else if (diceValue == SECOND_DICE) {
    dices[1]->SetColor(dim);
    SECOND_DICE = -1;
  }
}

void DiceController::ShowAtRest() {
  HideTapHint();
  for (size_t d = 0; d < dices.size(); ++d) {
    const SpriteRenderer* last = lastThrow[d];
    // An enabled profile face marks a throw already shown; without one the die shows a one.
    const Sprite& face = last && last->Enabled() ? last->GetSprite() : normalDiceSprites[0];
    dices[d]->SetSprite({face.picture, normalDiceSprites[0].size});
  }
}

void DiceController::DiceSpriteSetForGameReset() {
  for (SpriteRenderer* die : dices) die->SetSprite(normalDiceSprites[0]);
  HideTapHint();
  for (SpriteRenderer* face : lastThrow)
    if (face) face->SetEnabled(false);
}

}  // namespace vorandel
