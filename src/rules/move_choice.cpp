// How one of the legal moves is chosen: at once, by a computer seat's draw, or by a tap.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/computer_levels.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"

namespace vorandel {

namespace {

constexpr float kPopUpEdge = 2.1f;   // a token beyond this x gets the pop-up pulled inwards
constexpr float kPopUpShift = 90.f;  // canvas units

}  // namespace

void GamePlayManager::MakeMove(int player, int token, int value) {
  StartCoroutine(TokenMoveOnPath(player, token, value));
  if (auto it = std::find(diceStoreInList.begin(), diceStoreInList.end(), value);
      it != diceStoreInList.end())
    diceStoreInList.erase(it);
  PlayerDiceAlphLow(player, value);
}

void GamePlayManager::PerfomeDiceOnToken() {
  std::optional<MoveList> result;
  do result = GetMovebleTokenList();
  while (!result);
  const MoveList& moves = *result;
  if (moves.empty()) return;  // left the nest, or the turn has already moved on
  Report({.kind = "options", .moves = &moves});

  // One token with one value, or every listed token on one cell: the rules move at once, for a
  // person and every computer level alike. Only what is left is a choice.
  const int cell = Token(TURN_INDEX, moves[0].id).tokenLocalIndex;
  const bool atOnce = moves.size() == 1
                          ? moves[0].MovebleDiceList.size() == 1
                          : std::all_of(moves.begin(), moves.end(), [&](const MovebleToken& m) {
                              return Token(TURN_INDEX, m.id).tokenLocalIndex == cell;
                            });
  if (atOnce) {
    MakeMove(TURN_INDEX, moves[0].id, moves[0].MovebleDiceList[0]);
  } else if (WeighsMoves(TURN_INDEX)) {
    const ChosenMove chosen = ChooseMove(hooks.computerLevel(TURN_INDEX), ViewOfTable(), moves);
    MakeMove(TURN_INDEX, chosen.token, chosen.value);
  } else {
    HighLight(TURN_INDEX, moves);
  }
}

Table GamePlayManager::ViewOfTable() const {
  Table table;
  table.players = SeatedCount();
  for (int p = 0; p < table.players; ++p) {
    const auto i = static_cast<size_t>(p);
    table.seat[i] = SeatOf(p);
    table.colour[i] = Player(p).colour;
    table.finished[i] = Player(p).isWin;
    for (int t = 0; t < kTokensPerPlayer; ++t)
      table.local[i][static_cast<size_t>(t)] = Token(p, t).tokenLocalIndex;
  }
  for (int cell : wallPositionList)
    if (table.walls.size() < table.walls.capacity()) table.walls.push_back(cell);
  for (int v : diceStoreInList)
    if (table.store.size() < table.store.capacity()) table.store.push_back(v);
  for (int p : winnerPlayerIndex)
    if (table.winners.size() < table.winners.capacity()) table.winners.push_back(p);
  table.dice = {DICE_ONE, DICE_TWO};
  table.turn = TURN_INDEX;
  table.doubles = turnCounter;
  table.repeat = isTurnRepet;
  table.brokenWall = last_wall_broken_token_pos;
  return table;
}

void GamePlayManager::HighLight(int _playerIndex, const MoveList& movebleToken) {
  DiceColliderFalse();
  if (IsComputer(_playerIndex)) {
    const int n = static_cast<int>(movebleToken.size());
    const MovebleToken& pick = movebleToken[static_cast<size_t>(GetRandom().Range(0, n, "pick"))];
    MakeMove(_playerIndex, pick.id, pick.MovebleDiceList[0]);
    return;
  }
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

void GamePlayManager::CleanTextOnToken() {
  for (int t = 0; t < kTokensPerPlayer; ++t) Token(TURN_INDEX, t).ClearTextOnToken();
}

void GamePlayManager::TokenColliderDeseble(int _playerIndex) {
  for (int t = 0; t < kTokensPerPlayer; ++t) Token(_playerIndex, t).GetTapArea()->SetEnabled(false);
}

void GamePlayManager::MoveTokenInDiceOptionData(int _playerIndex, int _tokenToMove,
                                                int _diceValue) {
  StartCoroutine(TokenMoveOnPath(_playerIndex, _tokenToMove, _diceValue));
}

}  // namespace vorandel
