// A move played back: leaving the nest, walking the path, and what arrival brings.
#include <algorithm>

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

// Plays the token's part of a turn on the board once the rules have decided it. The event playback
// calls BeginWalk once, WalkStep for each cell with a wait after it, then EndWalk, which also
// takes the Home and Win events that follow from the queue. Leaving the nest and each step write
// the token's two indices, local along the player's path and global on the board; the wall calls
// are given the global cell. The remaining methods set the size, layer and offset of the token
// pictures.
constexpr float kStandingScale = 0.4f, kWalkingScale = 0.46f, kPairScale = 0.3f, kHomeScale = 0.25f;
constexpr float kPairOffset = 0.13f;

// `cell` indexes the position list directly, so it must be a valid board cell.
Vector3 CellPoint(int cell) {
  const Vector2 p = GlobalPositions::globalPositionsList[static_cast<size_t>(cell)];
  return {p.x, p.y, 0};
}

}  // namespace

// The event's value tells what paid for leaving: 0 empties the shown values, a positive one takes
// out that value and dims its die, and a negative one leaves the shown dice alone.
void GamePlayManager::ShowLeave(const Event& leave) {
  Report(leave);
  MoveOutTokenFromNest(leave.player, leave.token);
  // The 5 is spent, or both dice when they made it together.
  if (leave.value == 0) {
    diceStoreInList.clear();
  } else if (leave.value > 0) {
    SpendShown(leave.value);
    PlayerDiceAlphLow(leave.player, leave.value);
  }
}

void GamePlayManager::MoveOutTokenFromNest(int _playerIndex, int _tokenId) {
  DisableChoice();
  TokenColliderDeseble(_playerIndex);
  PlayerController& player = Player(_playerIndex);
  const int c = player.PathCell(0);
  TokenScale(_playerIndex, _tokenId);
  TokenObject(_playerIndex, _tokenId).SetLocalPosition(CellPoint(c));
  PlaySound(TableSound::TokenStep);
  TokenController& token = Token(_playerIndex, _tokenId);
  token.tokenLocalIndex = 0;
  token.tokenGlobalIndex = c;
  // The token already stands on cell `c` with both indices set when kills are shown and the wall
  // is looked for.
  ShowKills();
  WallCreation(_playerIndex, c);
}

// The dice are hidden only when a Turn event comes next; otherwise the same player still has
// something to play with them.
void GamePlayManager::AfterLeave(int player) {
  DisableRotation(player);
  if (NextIs(EventKind::Turn)) PlayerTurnDiceFalse(player);
}

void GamePlayManager::BeginWalk(const Event& move) {
  const int p = move.player, t = move.token;
  Report(move);
  CleanTextOnToken();
  DiceColliderFalse();
  DisableChoice();
  TokenColliderDeseble(p);
  TokenController& token = Token(p, t);
  // This has to come before the first WalkStep, which overwrites tokenGlobalIndex: here it still
  // names the cell being left.
  RemoveWallPosition(p, token.tokenGlobalIndex);
  TokenScale(p, t);
  token.SetTokenLayerToMoving();
  // The walking size, 0.46, replaces the standing 0.4 set just above.
  TokenScaleManaged(p, t);
  DisableRotation(p);
}

// Both indices jump to the new cell at once while the picture is still gliding there; PlayEvents
// waits the same paced time before the next step.
void GamePlayManager::WalkStep(int player, int token, int localIndex) {
  const int cell = Player(player).PathCell(localIndex);
  MoveLocal(TokenObject(player, token), CellPoint(cell), Paced(kStepSeconds));
  TokenController& walker = Token(player, token);
  walker.tokenLocalIndex = localIndex;
  walker.tokenGlobalIndex = cell;
  PlaySound(TableSound::TokenStep);
}

void GamePlayManager::EndWalk(const Event& move) {
  const int p = move.player, t = move.token;
  PlayerController& player = Player(p);
  TokenController& token = Token(p, t);
  TokenScale(p, t);
  // Taking the event moves the queue past it, so the playback loop does not meet it a second time.
  if (const Event* home = Take(EventKind::Home)) {
    Report(*home);
    PlaySound(TableSound::TokenHome);
    GameObject& picture = token.Object();
    picture.SetLocalScale(Vector3{kHomeScale, kHomeScale, 0});
    const Vector2 spot = (*player.playerTokenLastPosition)[static_cast<size_t>(t)];
    picture.SetLocalPosition({spot.x, spot.y, 0});
    if (const Event* win = Take(EventKind::Win)) {
      WriteLogLine(GetLog(), "Player ", p, " is WIN");
      player.isWin = true;
      Report(*win);
    } else {
      // The bonus goes in front because it is played before the dice that are left: with a 3 left
      // and a bonus of 10, the list becomes 10, 3. A winning token brings no bonus.
      diceStoreInList.insert(diceStoreInList.begin(), table.rules.homeBonus);
      Tell(TableNews::HomeBonus);
    }
  } else {
    ShowKills();
    WallCreation(p, token.tokenGlobalIndex);
  }
  if (NextIs(EventKind::Turn)) {
    PlayerTurnDiceFalse(p);
    TokenLayerManaged(p, t);
  }
}

// Sets the tokens of a shared cell apart, across x where the cell is marked as a column and across
// y elsewhere. For tokens 2 and 0 in that order, token 2 goes to -0.13 and token 0 to +0.13.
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
  // Handles two tokens at most; a shorter list, even an empty one, is fine.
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
