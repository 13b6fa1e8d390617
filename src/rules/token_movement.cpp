// Carrying out a move: leaving the nest, walking the path, and what arrival brings.
#include "board/game_numbers.h"
#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "rules/game_play_manager.h"
#include "rules/log_line.h"

namespace vorandel {

namespace {

// Local scales of a token's picture, used for x and y alike: a walking token grows from 0.4 to
// 0.46, and two tokens sharing a cell shrink to 0.3 and stand kPairOffset either side of its
// centre.
constexpr float kStandingScale = 0.4f, kWalkingScale = 0.46f, kPairScale = 0.3f, kHomeScale = 0.25f;
constexpr float kPairOffset = 0.13f;

Vector3 CellPoint(int cell) {
  const Vector2 p = GlobalPositions::globalPositionsList[static_cast<size_t>(cell)];
  return {p.x, p.y, 0};
}

}  // namespace

// Sets the token on path cell 0 in one jump and pauses, then hands on: to TurnManager when no dice
// values are left, otherwise to PerfomeDiceOnToken for the rest.
Routine GamePlayManager::MoveOutTokenFromNest(int _playerIndex, int _tokenId) {
  Report({.kind = "leave", .token = _tokenId});
  DisableChoice();
  TokenColliderDeseble(_playerIndex);
  PlayerController& player = Player(_playerIndex);
  const int c = player.PathCell(0);
  TokenScale(_playerIndex, _tokenId);
  TokenObject(_playerIndex, _tokenId).SetLocalPosition(CellPoint(c));
  PlaySound(TableSound::TokenStep);
  TokenController& token = Token(_playerIndex, _tokenId);
  // Both indices must name the new cell before the kill and wall calls below, which are given the
  // cell but not the token.
  token.tokenLocalIndex = 0;
  token.tokenGlobalIndex = c;
  KillOpponetToken(c);
  WallCreation(_playerIndex, c);
  co_await Wait(Paced(kLeaveNestPause));

  DisableRotation(_playerIndex);
  if (diceStoreInList.empty()) {
    PlayerTurnDiceFalse(_playerIndex);
    TurnManager();
  } else {
    PerfomeDiceOnToken();
  }
}

// Walks the token cell by cell, then settles home, kill or wall for the cell it stops on. The
// caller must pass a value that does not carry the token past LAST_TOKEN_HOME_POSITION: the walk
// has no limit of its own, and home is recognised by an exact match.
Routine GamePlayManager::TokenMoveOnPath(int _playerIndex, int _tokenId, int _diceValue) {
  Report({.kind = "move", .token = _tokenId, .value = _diceValue});
  CleanTextOnToken();
  DiceColliderFalse();
  DisableChoice();
  TokenColliderDeseble(_playerIndex);

  PlayerController& player = Player(_playerIndex);
  TokenController& token = Token(_playerIndex, _tokenId);
  GameObject& tokenObject = TokenObject(_playerIndex, _tokenId);
  // This has to come before the walk, which overwrites tokenGlobalIndex, the cell being left.
  RemoveWallPosition(_playerIndex, token.tokenGlobalIndex);
  TokenScale(_playerIndex, _tokenId);
  token.SetTokenLayerToMoving();

  const int L = token.tokenLocalIndex;
  const int stopPositionInToken = L + _diceValue;
  const int tempTokenId = token.tokenId;
  int temp = player.PathCell(L);
  TokenScaleManaged(_playerIndex, _tokenId);
  DisableRotation(_playerIndex);

  // From local index 5 with a value of 3 the loop visits 6, 7 and 8. The wait lasts as long as the
  // tween, so one step is due to end before the next begins.
  for (int i = L + 1; i <= stopPositionInToken; ++i) {
    temp = player.PathCell(i);
    MoveLocal(tokenObject, CellPoint(temp), Paced(kStepSeconds));
    token.tokenLocalIndex = i;
    token.tokenGlobalIndex = temp;
    PlaySound(TableSound::TokenStep);
    co_await Wait(Paced(kStepSeconds));
  }

  TokenScale(_playerIndex, _tokenId);
  if (token.tokenLocalIndex == LAST_TOKEN_HOME_POSITION) {
    Report({.kind = "home", .token = _tokenId});
    PlaySound(TableSound::TokenHome);
    GameObject& picture = token.Object();
    picture.SetLocalScale(Vector3{kHomeScale, kHomeScale, 0});
    const Vector2 spot = (*player.playerTokenLastPosition)[static_cast<size_t>(_tokenId)];
    picture.SetLocalPosition({spot.x, spot.y, 0});
    bool allHome = true;
    for (int t = 0; t < kTokensPerPlayer; ++t)
      allHome &= player.Token(t).tokenLocalIndex == LAST_TOKEN_HOME_POSITION;
    if (allHome) {
      WriteLogLine(GetLog(), "Player ", _playerIndex, " is WIN");
      player.isWin = true;
      Report({.kind = "win"});
    } else {
      // The bonus goes in front of the values still unplayed: {4} becomes {kHomeBonus, 4}. It also
      // keeps the list from being empty, so the turn goes on below.
      diceStoreInList.insert(diceStoreInList.begin(), kHomeBonus);
      Tell(TableNews::HomeBonus);
    }
  } else {
    // Kills and walls are settled for the stopping cell only, not for the cells walked over.
    KillOpponetToken(temp);
    WallCreation(_playerIndex, temp);
  }

  // A win ends the turn even with dice values still in the list.
  if (diceStoreInList.empty() || player.isWin) {
    PlayerTurnDiceFalse(_playerIndex);
    TokenLayerManaged(_playerIndex, tempTokenId);
    TurnManager();
  } else {
    PerfomeDiceOnToken();
  }
}

// The first token goes to -0.13 and the second to +0.13, along x on a column cell and along y
// otherwise. Only the picture shifts; the token's path indices stay as they are.
void GamePlayManager::SetTokenPositionInSamePosition(int _globalPosition, int _playerIndex,
                                                     std::span<const int> toGatherTokenIndex) {
  const bool column = GlobalPositions::isRowOrColumn[static_cast<size_t>(_globalPosition)] != 0;
  for (size_t k = 0; k < toGatherTokenIndex.size(); ++k) {
    GameObject& picture = Token(_playerIndex, toGatherTokenIndex[k]).Object();
    const float offset = k == 0 ? -kPairOffset : kPairOffset;
    picture.SetLocalPosition(column ? Vector3{offset, 0, 0} : Vector3{0, offset, 0});
    picture.SetLocalScale(Vector3{kPairScale, kPairScale, 0});
  }
}

void GamePlayManager::ResetTokenPositionInSamePosition(int _playerIndex,
                                                       std::span<const int> toGatherTokenIndex) {
  for (size_t k = 0; k < 2 && k < toGatherTokenIndex.size(); ++k) {
    GameObject& picture = Token(_playerIndex, toGatherTokenIndex[k]).Object();
    picture.SetLocalPosition({0, 0, 0});
    picture.SetLocalScale(Vector3{kStandingScale, kStandingScale, 0});
  }
}

void GamePlayManager::TokenScale(int _playerIndex, int _tokenId) {
  Token(_playerIndex, _tokenId).Object().SetLocalScale(Vector3{kStandingScale, kStandingScale, 0});
}

void GamePlayManager::TokenScaleManaged(int _playerTurn, int _tokenId) {
  Token(_playerTurn, _tokenId).Object().SetLocalScale(Vector3{kWalkingScale, kWalkingScale, 0});
}

void GamePlayManager::TokenLayerManaged(int _playerIndex, int _tokenId) {
  Token(_playerIndex, _tokenId).SetTokenLayerToNormal();
}

}  // namespace vorandel
