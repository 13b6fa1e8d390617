// Commands given to the table and its events played back; whose turn it is, offering the dice,
// and the throw.
#include <algorithm>

#include "board/board_set_up.h"
#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform/sprite.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "rules/log_line.h"

namespace vorandel {

// Gives commands to the table and shows the events they cause. Play changes `table` at once and
// leaves the events in events_; a single PlayEvents coroutine then shows them in order with
// pauses, so the table can be ahead of the screen. TURN_INDEX, diceStoreInList and turnCounter
// belong to the shown side and change as events are played. A throw starts from DICE_ONE and
// DICE_TWO, goes through ThrowDice and Play, and comes back as a Throw event.
GamePlayManager* GamePlayManager::instance = nullptr;

void GamePlayManager::Start() {
  instance = this;
  // -1 means no game has begun; TurnManager builds a new table when it sees it.
  TURN_INDEX = -1;
}

void GamePlayManager::OnDestroy() {
  // Cleared only if it still points here, so a manager that has started since keeps its place.
  if (instance == this) instance = nullptr;
}

// Turns a player's index among those playing into the index of their seat on the board: with seats
// 0 and 2 taken in order, player 1 gives 2.
int GamePlayManager::SeatOf(int playerIndex) const {
  const auto at = std::find(allPlayer.begin(), allPlayer.end(),
                            playPlayerOnBoard[static_cast<size_t>(playerIndex)]);
  return static_cast<int>(at - allPlayer.begin());
}

// The order of these calls fixes the player indices, and both lists grow together so that one
// index serves both. The seat's child 1 must be its dice.
void GamePlayManager::SeatPlayer(GameObject& seat) {
  GameObject& dice = seat.RequireChild(1);
  playPlayerOnBoard.push_back(&seat);
  seatedPlayers_.push_back({seat.GetComponent<PlayerController>(), &dice,
                            dice.GetComponent<DiceController>(), dice.GetComponent<TapArea>()});
}

void GamePlayManager::SetChoicePopUp(GameObject& popUp) {
  choiceDiceInMove = &popUp;
  choiceOption_ = popUp.GetComponent<DiceOption>();
  choicePanel_ = popUp.Find("Canvas/Panel");
}

void GamePlayManager::Play(const Command& command) {
  // Apply refuses what Refusal would: the reason is asked only then.
  if (!Apply(table, command, events_)) {
    WriteLogLine(GetLog(), "refused: ", Refusal(table, command).value_or("?"));
    return;
  }
  // Only accepted commands are logged, and only once the log has its seats.
  if (!commandLog.seats.empty()) commandLog.commands.push_back(command);
  // A running playback picks up the new events itself, since its loop checks the queue's size on
  // each round; a second coroutine would play from the same queue.
  if (!playing_) StartCoroutine(PlayEvents());
}

// Removes one match only, so after a 4 and 4 one 4 remains. A value that is not shown changes
// nothing.
void GamePlayManager::SpendShown(int value) {
  if (auto it = std::find(diceStoreInList.begin(), diceStoreInList.end(), value);
      it != diceStoreInList.end())
    diceStoreInList.erase(it);
}

// Lets a handler consume an event that belongs to its own. The pointer is into events_, so read it
// before the queue changes.
const Event* GamePlayManager::Take(EventKind kind) {
  if (!NextIs(kind)) return nullptr;
  return &events_[next_++];
}

bool GamePlayManager::NextIs(EventKind kind) const {
  return next_ < events_.size() && events_[next_].kind == kind;
}

Routine GamePlayManager::PlayEvents() {
  playing_ = true;
  while (next_ < events_.size()) {
    // A copy: playing an event may add the next ones (a computer's choice).
    const Event event = events_[next_++];
    switch (event.kind) {
      case EventKind::Turn:
        ShowTurn(event);
        break;
      case EventKind::Throw:
        ShowThrow(event);
        co_await Wait(Paced(kThrowSeconds));
        AfterThrow();
        break;
      case EventKind::Options:
        ShowOptions(event);
        break;
      case EventKind::Leave:
        ShowLeave(event);
        co_await Wait(Paced(kLeaveNestPause));
        AfterLeave(event.player);
        break;
      case EventKind::Move: {
        BeginWalk(event);
        // Read before the loop because WalkStep moves tokenLocalIndex: from 7 with a value of 3,
        // the steps are 8, 9 and 10.
        const int from = Token(event.player, event.token).tokenLocalIndex;
        for (int i = from + 1; i <= from + event.value; ++i) {
          WalkStep(event.player, event.token, i);
          if (i == from + 1) {
            // The value is spent as the walk starts.
            SpendShown(event.value);
            PlayerDiceAlphLow(event.player, event.value);
          }
          co_await Wait(Paced(kStepSeconds));
        }
        EndWalk(event);
        break;
      }
      case EventKind::Penalty:
        ShowPenalty(event);
        break;
      case EventKind::Pass:
        Report(event);
        if (event.value > 0) Tell(TableNews::NoMove);
        diceStoreInList.clear();
        // TURN_INDEX is still the passing player here; it moves on only when the next Turn event
        // is shown.
        PlayerTurnDiceFalse(TURN_INDEX);
        break;
      case EventKind::BonusLost:
        // The event is not asked which bonus was lost: both values are tried, and the one not in
        // the list is simply not found.
        SpendShown(table.rules.killBonus);
        SpendShown(table.rules.homeBonus);
        Report(event);
        Tell(TableNews::BonusLost);
        break;
      case EventKind::Kill:
      case EventKind::Home:
      case EventKind::Win:
      case EventKind::Over:
        // Played with the event they follow.
        Report(event);
        break;
    }
  }
  // No wait stands between the loop's last check and playing_ turning false, so no command can add
  // events in between and have them cleared unseen.
  events_.clear();
  next_ = 0;
  playing_ = false;
}

void GamePlayManager::TurnManager() {
  if (TURN_INDEX == -1) {
    // A new game: its table, from the players as they were seated.
    std::vector<int> seats, colours;
    for (int p = 0; p < SeatedCount(); ++p) {
      seats.push_back(SeatOf(p));
      colours.push_back(Player(p).colour);
    }
    table = NewTable(seats, colours);
    // The log is made before Begin is played, so that Begin can be recorded in it.
    commandLog = LogFor(table);
    Play(Begin{});
    return;
  }
  // The turn offered again as the table stands, as after doubles.
  Event again;
  // This event is shown directly, without entering the queue or changing the table.
  again.player = table.turn;
  ShowTurn(again);
}

void GamePlayManager::ShowTurn(const Event& turn) {
  // A turn for the same player, as after doubles, keeps the shown values and the count of doubles.
  // For another player the index steps by one instead of copying the event's player: with three
  // seated, 0, 1, 2, then 0 again. The first turn steps from -1 to 0.
  if (turn.player != TURN_INDEX) {
    diceStoreInList.clear();
    turnCounter = 0;
    last_wall_broken_token_pos = -1;
    if (TURN_INDEX == SeatedCount() - 1) {
      TURN_INDEX = 0;
      PlayerTurnDiceTrue(0);
    } else {
      ++TURN_INDEX;
      GetLog().Write("TURN CHEANG");
    }
  }
  Report(turn);
  DiceColliderTrue(TURN_INDEX);
  if (hooks.turnBegins) hooks.turnBegins(TURN_INDEX);

  if (!IsComputer(TURN_INDEX) && hooks.buzz) hooks.buzz();

  WinnerDisaid();
  // Comes last, when the turn is fully shown.
  if (hooks.restPoint) hooks.restPoint();
}

void GamePlayManager::DiceColliderTrue(int _playerId) {
  Player(_playerId).ShowTurnArrow(true);
  if (TapArea* tap = Seated(_playerId).diceTap) tap->SetEnabled(true);
  PlayerTurnDiceTrue(_playerId);
}

// Stops taps for all players but leaves the dice visible; hiding them is PlayerTurnDiceFalse's
// work.
void GamePlayManager::DiceColliderFalse() {
  for (int i = 0; i < SeatedCount(); ++i) {
    Player(i).ShowTurnArrow(false);
    if (TapArea* tap = Seated(i).diceTap) tap->SetEnabled(false);
  }
}

// Undoes the dimming of spent dice before showing them, so a new throw does not start with faded
// ones.
void GamePlayManager::PlayerTurnDiceTrue(int _playerId) {
  Dice(_playerId).IncreaseAlphaOfUsedDice();
  DiceObject(_playerId).SetActive(true);
}

void GamePlayManager::PlayerTurnDiceFalse(int _playerId) { DiceObject(_playerId).SetActive(false); }

void GamePlayManager::PlayerDiceAlphLow(int _playerId, int _dice) {
  Dice(_playerId).DecreaseAlphaOfUsedDice(_dice);
}

Routine GamePlayManager::GenareteDiceValue() {
  DICE_ONE = GetRandom().Range(1, kDieFaces + 1, "dice");
  DICE_TWO = GetRandom().Range(1, kDieFaces + 1, "dice");
  ThrowDice();
  co_return;
}

Routine GamePlayManager::TestingGenareteDiceValue() {
  ThrowDice();
  co_return;
}

void GamePlayManager::ThrowDice() { Play(Throw{DICE_ONE, DICE_TWO}); }

void GamePlayManager::ShowThrow(const Event& thrown) {
  // Copied from the event, since AfterThrow compares these two once the throw's pause is over.
  DICE_ONE = thrown.dice[0];
  DICE_TWO = thrown.dice[1];
  diceStoreInList.push_back(DICE_ONE);
  diceStoreInList.push_back(DICE_TWO);
  Report(thrown);
  if (hooks.thrown) hooks.thrown(DICE_ONE, DICE_TWO);
  Dice(TURN_INDEX).PlayDiceAnimation(DICE_ONE, DICE_TWO);
}

void GamePlayManager::AfterThrow() {
  if (DICE_ONE == DICE_TWO) {
    isTurnRepet = true;
    ++turnCounter;
    GetLog().Write("TURN AGAIN");
  }
  // Checked after the count goes up, so the doubles that reach the limit do not announce another
  // throw.
  if (turnCounter == table.rules.penaltyDoubles) return;  // the penalty follows
  if (DICE_ONE == DICE_TWO) Tell(TableNews::Doubles);
  last_wall_broken_token_pos = -1;
}

void GamePlayManager::TurnInvok() { StartCoroutine(GenareteDiceValue()); }

// Call this before GameStart: it empties the shown values, to which ShowThrow will add the new
// pair.
void GamePlayManager::DiceOne(int dv) {
  diceStoreInList.clear();
  DICE_ONE = dv;
}

void GamePlayManager::DiceTwo(int dv) { DICE_TWO = dv; }

// Throws the values already in DICE_ONE and DICE_TWO, drawing nothing, then stops further taps on
// the dice.
void GamePlayManager::GameStart() {
  StartCoroutine(TestingGenareteDiceValue());
  DiceColliderFalse();
}

}  // namespace vorandel
