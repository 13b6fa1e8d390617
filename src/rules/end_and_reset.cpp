// After every turn change: finished players, the end of the game, passing over, computer
// throws. The reset when the players leave a game, and the board shown as a table stands.
#include <algorithm>

#include "board/game_numbers.h"
#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite.h"
#include "rules/dice_controller.h"
#include "rules/game_play_manager.h"

namespace vorandel {

// Records players who have newly finished, then settles what follows: the game ends, the turn
// passes over a finished player, or a computer's throw is scheduled. When a person still playing
// has the turn, nothing more happens here and the dice wait for a tap.
void GamePlayManager::WinnerDisaid() {
  isTurnRepet = false;
  int finished = 0;
  for (int i = 0; i < SeatedCount(); ++i) {
    PlayerController& player = Player(i);
    if (!player.isWin) continue;
    // winnerPlayerIndex holds the finishing order and also remembers whose finish has been shown,
    // so calling this after every turn neither repeats the win picture nor lists a player twice.
    if (std::find(winnerPlayerIndex.begin(), winnerPlayerIndex.end(), i) ==
        winnerPlayerIndex.end()) {
      GetLog().Write("PLAYER WIN");
      PlayerTurnDiceFalse(i);
      player.ShowWinImage(true);
      if (TapArea* tap = Seated(i).diceTap) tap->SetEnabled(false);
      player.ShowTurnArrow(false);
      winnerPlayerIndex.push_back(i);
    }
    // Counts every finished player, not just the new ones, because the test below needs the total.
    ++finished;
  }

  // Play stops when one player is left: with four seated, at the third finish. That last player is
  // not added to winnerPlayerIndex.
  if (finished == SeatedCount() - 1) {
    GetLog().Write("GAME _ OUVER");
    // The turn has just been offered to the next player; nobody may throw in a game that is over.
    DiceColliderFalse();
    if (const Event* over = Take(EventKind::Over)) Report(*over);
    if (hooks.showWinners) hooks.showWinners(winnerPlayerIndex);
    return;
  }
  // There is no return after this block, so a finished player or a computer holding the turn is
  // still handled below.
  if (pace > kPaceNormal && OnlyComputersPlayOn()) {
    // Nobody is left to watch for: at a fast pace the computers play the rest out at once.
    GetScene().RunAhead([this] { return !IsGameRunning() || IsGameOver(); });
  }
  if (Player(TURN_INDEX).isWin) {
    GetLog().Write("WIN_TURN_CALL");
    PlayerTurnDiceFalse(TURN_INDEX);
    if (TapArea* tap = Seated(TURN_INDEX).diceTap) tap->SetEnabled(false);
    Player(TURN_INDEX).ShowTurnArrow(false);
    if (const Event* next = Take(EventKind::Turn)) ShowTurn(*next);
    return;
  }
  if (IsComputer(TURN_INDEX)) {
    DiceColliderFalse();
    // The name is the handle by which GameReset cancels a throw still pending; the two must match.
    Invoke("TurnInvok", Paced(kComputerThrowDelay), [this] { TurnInvok(); });
  }
}

// True only when at least one person is seated and all of them have finished. A table of computers
// alone gives false, so a game set up just to be watched is not rushed through.
bool GamePlayManager::OnlyComputersPlayOn() const {
  bool person = false, personPlaying = false;
  for (int i = 0; i < SeatedCount(); ++i) {
    if (IsComputer(i)) continue;
    person = true;
    personPlaying |= !Player(i).isWin;
  }
  return person && !personPlaying;
}

void GamePlayManager::GameReset() {
  TURN_INDEX = -1;
  turnCounter = 0;
  // Coroutines and the pending computer throw are stopped before anything is cleared, since they
  // would otherwise wake to a table and tokens that are gone.
  StopAllCoroutines();
  CancelInvoke("TurnInvok");
  table = Table{};
  commandLog = {};
  events_.clear();
  next_ = 0;
  playing_ = false;

  for (int i = 0; i < SeatedCount(); ++i) {
    PlayerController& player = Player(i);
    // The token objects are destroyed while playerTokenList still names them, ahead of ClearTokens
    // below.
    for (GameObject* token : player.playerTokenList) GetScene().Destroy(*token);
    GameObject& dice = DiceObject(i);
    dice.SetActive(false);
    Dice(i).DiceSpriteSetForGameReset();
    player.isWin = false;
    player.colour = -1;
    player.SetProfileText("");
    player.playerName.clear();
    player.nameTyped = false;
    player.ShowTurnArrow(false);
    player.ShowWinImage(false);
    player.ClearTokens();
    player.Object().SetActive(false);
  }
  choiceDiceInMove->SetActive(false);
  for (int c = 0; c < tilesWallHighLighter->ChildCount(); ++c)
    tilesWallHighLighter->GetChild(c)->SetActive(false);
  if (hooks.hideWinners) hooks.hideWinners();

  wallPositionList.clear();
  winnerPlayerIndex.clear();
  isTurnRepet = false;
  last_wall_broken_token_pos = -1;
  diceStoreInList.clear();
  playPlayerOnBoard.clear();
  seatedPlayers_.clear();
}

// Sets the board straight from `table`, without animating, and copies the table's turn, dice,
// walls and winners into the manager's own fields. TableAsShown goes the other way, so a field
// added to one usually belongs in the other.
void GamePlayManager::ShowTable() {
  constexpr float kHomeScale = 0.25f;
  TURN_INDEX = table.turn;
  for (int p = 0; p < SeatedCount(); ++p) {
    PlayerController& player = Player(p);
    // Made anew for each player, so only tokens of the same player are paired. Tokens in the nest
    // or at home are never entered, as they have spots of their own.
    FixedList<int, kTokensPerPlayer> onCell[kCells];
    for (int t = 0; t < kTokensPerPlayer; ++t) {
      TokenController& token = Token(p, t);
      token.tokenLocalIndex = table.Local(p, t);
      token.tokenGlobalIndex = table.CellOf(p, t);
      GameObject& picture = token.Object();
      // Clears an offset left from an earlier home spot or shared cell; the cell's position itself
      // goes on TokenObject.
      picture.SetLocalPosition({0, 0, 0});
      if (token.IsAtNest()) {
        const Vector2 nest = (*player.playerTokenNestPosition)[static_cast<size_t>(t)];
        TokenObject(p, t).SetLocalPosition({nest.x, nest.y, 0});
        TokenScaleManaged(p, t);
        continue;
      }
      const Vector2 at =
          GlobalPositions::globalPositionsList[static_cast<size_t>(token.tokenGlobalIndex)];
      TokenObject(p, t).SetLocalPosition({at.x, at.y, 0});
      TokenScale(p, t);
      // Comes after TokenScale so that the smaller home size is the one that stays. The picture is
      // then shifted to this token's own spot, which keeps several tokens at home apart.
      if (token.tokenLocalIndex == kHomeIndex) {
        picture.SetLocalScale(Vector3{kHomeScale, kHomeScale, 0});
        const Vector2 spot = (*player.playerTokenLastPosition)[static_cast<size_t>(t)];
        picture.SetLocalPosition({spot.x, spot.y, 0});
      } else {
        onCell[token.tokenGlobalIndex].push_back(t);
      }
    }
    // A lone token stays at the centre of its cell; just two of a player's tokens on one cell are
    // set out as a pair.
    for (int cell = 0; cell < kCells; ++cell)
      if (onCell[cell].size() == 2) SetTokenPositionInSamePosition(cell, p, onCell[cell]);
    player.isWin = table.finished[static_cast<size_t>(p)];
    player.ShowWinImage(player.isWin);
  }
  // Every highlighter is switched off first, so walls from the position shown before do not linger
  // beside those of this table.
  for (int c = 0; c < tilesWallHighLighter->ChildCount(); ++c)
    tilesWallHighLighter->GetChild(c)->SetActive(false);
  wallPositionList.assign(table.walls.begin(), table.walls.end());
  for (int wall : wallPositionList) WallHighlighterOn(wall);
  // Filled together with isWin above, so WinnerDisaid takes these players as already announced and
  // does not add them again.
  winnerPlayerIndex.assign(table.winners.begin(), table.winners.end());
  for (int w : winnerPlayerIndex) PlayerTurnDiceFalse(w);
  diceStoreInList.assign(table.store.begin(), table.store.end());
  DICE_ONE = table.dice[0];
  DICE_TWO = table.dice[1];
  turnCounter = table.doubles;
  isTurnRepet = table.repeat;
  last_wall_broken_token_pos = table.brokenWall;
}

// Builds a fresh table from the seats and colours, then overwrites it with what the board and the
// manager's fields hold. The rules come from `table`, as nothing on the board shows them.
Table GamePlayManager::TableAsShown() const {
  std::vector<int> seats, colours;
  for (int p = 0; p < SeatedCount(); ++p) {
    seats.push_back(SeatOf(p));
    colours.push_back(Player(p).colour);
  }
  Table shown = NewTable(seats, colours, table.rules);
  for (int p = 0; p < SeatedCount(); ++p) {
    // Only the steps along each player's path are copied; the table works out ring cells from
    // those and the seat.
    for (int t = 0; t < kTokensPerPlayer; ++t)
      shown.local[static_cast<size_t>(p)][static_cast<size_t>(t)] = Token(p, t).tokenLocalIndex;
    shown.finished[static_cast<size_t>(p)] = Player(p).isWin;
  }
  shown.walls = WallList(wallPositionList.begin(), wallPositionList.end());
  shown.store = DiceStore(diceStoreInList.begin(), diceStoreInList.end());
  shown.winners = PlayerList(winnerPlayerIndex.begin(), winnerPlayerIndex.end());
  shown.dice = {DICE_ONE, DICE_TWO};
  shown.turn = TURN_INDEX;
  shown.doubles = turnCounter;
  shown.repeat = isTurnRepet;
  shown.brokenWall = last_wall_broken_token_pos;
  return shown;
}

}  // namespace vorandel
