// How one of the legal moves is chosen: at once by the table, by a computer seat, or by a tap.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/computer_levels.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "rules/log_line.h"

namespace vorandel {

namespace {

// Turns the legal moves into one move carried out. PerfomeDiceOnToken gets the list and plays at
// once when there is nothing to choose; a computer above Easy has ChooseMove weigh the rest, and
// HighLight either draws for a computer or offers the tokens to a person. PerformMyTurn then takes
// the token picked, moving it for one value or opening the pop-up for two. Moves made here go
// through MakeMove, which keeps the dice store in step with the walk.
constexpr float kPopUpEdge = 2.1f;   // a token beyond this x gets the pop-up pulled inwards
constexpr float kPopUpShift = 90.f;  // canvas units

}  // namespace

void GamePlayManager::MakeMove(int player, int token, int value) {
  if (player != table.turn) {
    WriteLogLine(GetLog(), "refused: player ", player, " is not to move");
    return;
  }
  Play(Choose{token, value});
}

void GamePlayManager::ShowOptions(const Event& options) {
  Report(options);
  const MoveList& moves = options.moves;
  // After doubles, a wall that one die moves is broken first: it is all that is offered.
  if (moves.size() == 1 && options.store.size() == 2 && options.store[0] == options.store[1]) {
    const TokenController& token = Token(TURN_INDEX, moves[0].id);
    for (int t = 0; t < kTokensPerPlayer; ++t)
      if (t != moves[0].id && Token(TURN_INDEX, t).tokenLocalIndex == token.tokenLocalIndex &&
          token.tokenLocalIndex < kRingSteps) {
        WriteLogLine(GetLog(), "RETURN LOCAL INDEX => ", moves[0].id);
        break;
      }
  }
  // The table has made a move that left no choice; otherwise it waits for one.
  if (!NextIs(EventKind::Move)) OfferChoice(moves);
}

void GamePlayManager::PerfomeDiceOnToken() {
  const MoveList moves = LegalMoves(table);
  if (!moves.empty()) OfferChoice(moves);
}

void GamePlayManager::OfferChoice(const MoveList& moves) {
  if (WeighsMoves(TURN_INDEX)) {
    const ChosenMove chosen = ChooseMove(hooks.computerLevel(TURN_INDEX), table, moves);
    MakeMove(TURN_INDEX, chosen.token, chosen.value);
  } else {
    HighLight(TURN_INDEX, moves);
  }
}

void GamePlayManager::HighLight(int _playerIndex, const MoveList& movebleToken) {
  DiceColliderFalse();
  if (IsComputer(_playerIndex)) {
    const int n = static_cast<int>(movebleToken.size());
    // The draw is over tokens, not values: a lone token with {3, 5} is picked for certain and
    // plays the 3.
    const MovebleToken& pick = movebleToken[static_cast<size_t>(GetRandom().Range(0, n, "pick"))];
    MakeMove(_playerIndex, pick.id, pick.MovebleDiceList[0]);
    return;
  }
  // What is switched on here is undone in three places: DisableRotation ends the offer and its
  // animation, TokenColliderDeseble the tap areas, and CleanTextOnToken the text.
  for (const MovebleToken& m : movebleToken) {
    TokenController& token = Token(_playerIndex, m.id);
    token.SetDiceValue(m.MovebleDiceList);
    token.animChip->SetActive(true);
    token.GetTapArea()->SetEnabled(true);
    token.SetOffered(true);
  }
}

void GamePlayManager::PerformMyTurn(int _playerTokenId, int _myPlayerId,
                                    std::span<const int> _diceList) {
  if (_diceList.size() == 1) {
    MakeMove(_myPlayerId, _playerTokenId, _diceList[0]);
    return;
  }
  if (_diceList.size() != 2) return;
  DiceOption& option = *choiceOption_;
  option.SetValueToDiceOptionUI(_diceList[0], _diceList[1]);

  const Vector3 at = TokenObject(TURN_INDEX, _playerTokenId).LocalPosition();
  // The panel moves towards the middle of the board: a token at x 2.5 shifts it by -90, one at -3
  // by 90, and one at 0 not at all.
  std::optional<float> shift;
  if (at.x > kPopUpEdge)
    shift = -kPopUpShift;
  else if (at.x < -kPopUpEdge)
    shift = kPopUpShift;
  else if (at.x > -kPopUpEdge && at.x < kPopUpEdge)
    shift = 0.f;
  if (shift) {  // exactly on an edge the pop-up stays where it was last placed
    if (choicePanel_) choicePanel_->SetLocalPosition({*shift, 0, 0});
    choiceDiceInMove->SetLocalPosition({at.x, at.y, 0});
  }
  choiceDiceInMove->SetActive(true);
  option.playerId = _myPlayerId;
  option.tokenId = _playerTokenId;
}

void GamePlayManager::DisableChoice() { choiceDiceInMove->SetActive(false); }

void GamePlayManager::DisableRotation(int _playerIndex) {
  for (int t = 0; t < kTokensPerPlayer; ++t) {
    TokenController& token = Token(_playerIndex, t);
    token.SetOffered(false);
    token.animChip->SetActive(false);
  }
}

// Works on the player whose turn it is, so it has to be called before TURN_INDEX moves on.
void GamePlayManager::CleanTextOnToken() {
  for (int t = 0; t < kTokensPerPlayer; ++t) Token(TURN_INDEX, t).ClearTextOnToken();
}

void GamePlayManager::TokenColliderDeseble(int _playerIndex) {
  for (int t = 0; t < kTokensPerPlayer; ++t) Token(_playerIndex, t).GetTapArea()->SetEnabled(false);
}

}  // namespace vorandel
