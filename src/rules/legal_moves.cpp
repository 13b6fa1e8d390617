// Which moves the player to move may make with the values left in the dice store.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/log.h"
#include "rules/game_play_manager.h"
#include "rules/log_line.h"

namespace vorandel {

namespace {

// A plain loop: the lists are a handful of values, too short for std::find's unrolling to pay.
template <class List>
bool Contains(const List& list, int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

void EraseFirst(std::vector<int>& list, int value) {
  if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

bool HasBonus(const std::vector<int>& store) {
  return Contains(store, kKillBonus) || Contains(store, kHomeBonus);
}

}  // namespace

ValueList GamePlayManager::UsableValues(int localIndex, size_t tried) {
  const int L = localIndex;
  ValueList dice;
  for (size_t k = 0; k < tried; ++k) {
    const int v = diceStoreInList[k];
    const int E = L + v;
    if (E > LAST_TOKEN_HOME_POSITION || IsWallPresent(L, E) || IsOppnetPlayerInSafePosition(E) ||
        IsSamePostionTwoToken(E))
      continue;
    if (last_wall_broken_token_pos != -1 && last_wall_broken_token_pos == L) {
      // The partner of a wall just broken sits out one value.
      last_wall_broken_token_pos = -1;
      continue;
    }
    if (!Contains(dice, v)) dice.push_back(v);
  }
  return dice;
}

std::optional<MoveList> GamePlayManager::GetMovebleTokenList() {
  MoveList moves;
  PlayerController& me = Player(TURN_INDEX);

  // After doubles an own wall that one die can move must be broken first.
  if (const int a = IsWallEligibleForBroken(); a != -1) {
    moves.emplace_back(a, ValueList{diceStoreInList.front()});
    return moves;
  }

  // A 5, or two dice adding up to 5, brings a token out at once.
  if (IsFiveInDice()[0] && !IsWallInPossition(me.PathCell(0)) && !IsAllTokenOutOfNest(TURN_INDEX)) {
    StartCoroutine(MoveOutTokenFromNest(TURN_INDEX, GetTokenAtNest(TURN_INDEX)));
    // Taken again: a kill on the start cell has put a 20 in front of the dice by now.
    if (IsFiveInDice()[1]) {
      diceStoreInList.clear();
    } else {
      EraseFirst(diceStoreInList, kLeaveNestValue);
      PlayerDiceAlphLow(TURN_INDEX, kLeaveNestValue);
    }
    return moves;
  }

  // While a bonus waits at the front, only it may be used.
  const size_t tried = HasBonus(diceStoreInList) ? 1 : diceStoreInList.size();
  for (int t = 0; t < kTokensPerPlayer; ++t) {
    const int L = Token(TURN_INDEX, t).tokenLocalIndex;
    if (L == -1) continue;
    if (const ValueList dice = UsableValues(L, tried); !dice.empty()) moves.emplace_back(t, dice);
  }
  if (!moves.empty()) return moves;

  // A bonus nobody can use is lost; the dice behind it get their turn.
  if (HasBonus(diceStoreInList)) {
    EraseFirst(diceStoreInList, kKillBonus);
    EraseFirst(diceStoreInList, kHomeBonus);
    Tell(TableNews::BonusLost);
    return std::nullopt;
  }

  // Empty only when a lost bonus was all that was left: that has been told.
  if (!diceStoreInList.empty()) Tell(TableNews::NoMove);
  diceStoreInList.clear();
  PlayerTurnDiceFalse(TURN_INDEX);
  TurnManager();
  return moves;
}

int GamePlayManager::IsWallEligibleForBroken() {
  if (diceStoreInList.size() != 2 || diceStoreInList[0] != diceStoreInList[1]) return -1;
  const int d = diceStoreInList[0];
  for (int a = 0; a < kTokensPerPlayer; ++a) {
    const int L = Token(TURN_INDEX, a).tokenLocalIndex;
    if (L == -1) continue;
    for (int b = 0; b < kTokensPerPlayer; ++b) {
      if (b == a || Token(TURN_INDEX, b).tokenLocalIndex != L) continue;
      // A wall moves only where its token may go: not onto a pair of its own either.
      if (L < kRingSteps && L + d <= LAST_TOKEN_HOME_POSITION && !IsWallPresent(L, L + d) &&
          !IsOppnetPlayerInSafePosition(L + d) && !IsSamePostionTwoToken(L + d)) {
        last_wall_broken_token_pos = L;
        WriteLogLine(GetLog(), "RETURN LOCAL INDEX => ", a);
        return a;
      }
    }
  }
  return -1;
}

std::array<bool, 2> GamePlayManager::IsFiveInDice() const {
  if (Contains(diceStoreInList, kLeaveNestValue)) return {true, false};
  if (diceStoreInList.size() == 2 && diceStoreInList[0] + diceStoreInList[1] == kLeaveNestValue)
    return {true, true};
  return {false, false};
}

bool GamePlayManager::IsWallInPossition(int global_pos) const {
  return Contains(wallPositionList, global_pos);
}

bool GamePlayManager::IsWallPresent(int start_pos, int end_pos) const {
  if (wallPositionList.empty()) return false;  // most of the time
  const PlayerController& me = Player(TURN_INDEX);
  for (int i = start_pos + 1; i <= end_pos; ++i)
    if (Contains(wallPositionList, me.PathCell(i))) return true;
  return false;
}

bool GamePlayManager::IsOppnetPlayerInSafePosition(int _position) const {
  // Asked for every token and value: most cells are not safe, and that answer needs no call.
  const int g = Player(TURN_INDEX).PathCell(_position);
  return GlobalPositions::IsSafe(g) && IsOpponentOn(g);
}

bool GamePlayManager::IsOpponentOn(int g) const {
  for (int p = 0; p < SeatedCount(); ++p) {
    if (p == TURN_INDEX) continue;
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      if (Token(p, t).tokenGlobalIndex == g) {
        WriteLogLine(GetLog(), "2 global_pos => ", g, " , token_GlobalPosition => ", g);
        return true;
      }
    }
  }
  return false;
}

bool GamePlayManager::IsSamePostionTwoToken(int local_index) const {
  int count = 0;
  if (local_index < LAST_TOKEN_HOME_POSITION)
    for (int t = 0; t < kTokensPerPlayer; ++t)
      count += Token(TURN_INDEX, t).tokenLocalIndex == local_index;
  if (count != 2) return false;
  GetLog().Write("IsSamePostionTwoToken");
  return true;
}

bool GamePlayManager::IsAllTokenOutOfNest(int _PlayerIndex) const {
  return GetTokenCountInSideNest(_PlayerIndex) == 0;
}

int GamePlayManager::GetTokenAtNest(int _PlayerIndex) const {
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (Token(_PlayerIndex, t).IsAtNest()) return Token(_PlayerIndex, t).tokenId;
  return 0;
}

int GamePlayManager::GetTokenCountInSideNest(int _PlayerIndex) const {
  int n = 0;
  for (int t = 0; t < kTokensPerPlayer; ++t) n += Token(_PlayerIndex, t).IsAtNest();
  return n;
}

int GamePlayManager::GetTokenCountOutOfNest(int _PlayerIndex) const {
  return kTokensPerPlayer - GetTokenCountInSideNest(_PlayerIndex);
}

int GamePlayManager::GetTokenIdOutOfNest(int _PlayerIndex) const {
  for (int t = 0; t < kTokensPerPlayer; ++t)
    if (Token(_PlayerIndex, t).IsOutOfNest()) return Token(_PlayerIndex, t).tokenId;
  return 0;
}

}  // namespace vorandel
