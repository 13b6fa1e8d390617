#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "board/game_numbers.h"
#include "board/player_controller.h"
#include "platform/component.h"
#include "platform/guard.h"
#include "platform/routine.h"
#include "rules/table/command_log.h"
#include "rules/table/table.h"
#include "rules/table_hooks.h"

namespace vorandel {

class GameObject;
class TokenController;
class DiceController;
class DiceOption;
class TapArea;

// The table of a game and what the players see of it. The rules are the `table` (a plain
// value: see rules/table/table.h); every command (a tap on the dice or on a token, a key, a
// script line, a computer seat's choice) is given to the table through Play, and the events it
// returns are played back here as throws, walks, bounces, sounds and messages, at the table's
// timings. The fields below the table are what the screen shows: they follow its events as they
// are played, so that they agree with the table whenever nothing is being played.
// Player ids are player indices (positions in playPlayerOnBoard), not seats.
//
// The operations live in files by concern: turn_cycle (commands, the events played, the turn
// and the throw), legal_moves, move_choice, token_movement, kills_and_walls, end_and_reset.
class GamePlayManager : public Component {
 public:
  static GamePlayManager* instance;

  Table table;  // the rules' own state; a new game's is made at its first turn
  // The commands given to a new table through Play; a game continued from a save keeps none.
  CommandLog commandLog;

  std::vector<GameObject*> allPlayer;          // the four seat objects, in seat order
  std::vector<GameObject*> playPlayerOnBoard;  // the seated players, in turn order
  std::vector<int> wallPositionList;           // ring cells holding a wall
  std::vector<int> diceStoreInList;            // values still to spend; bonuses at the front
  std::vector<int> winnerPlayerIndex;          // finishing order
  int TURN_INDEX = -1;                         // -1 before the first turn of a game
  static constexpr int LAST_TOKEN_HOME_POSITION = kHomeIndex;
  int last_wall_broken_token_pos = -1;
  bool isTurnRepet = false;
  int turnCounter = 0;
  GameObject* choiceDiceInMove = nullptr;  // set through SetChoicePopUp
  GameObject* tilesWallHighLighter = nullptr;
  int DICE_ONE = 0;
  int DICE_TWO = 0;

  // Each event of the table as it is played. Nobody listens in a normal game.
  std::function<void(const Event&)> onRulesEvent;
  TableHooks hooks;
  // How fast the table plays (kPaceNormal, kPaceFast or kPaceVeryFast); each of its timings is
  // divided by it.
  int pace = kPaceNormal;
  double Paced(double seconds) const { return seconds / pace; }

  // Commands. Play gives one to the table and plays back what happens; a command the table
  // refuses is logged and changes nothing.
  void Play(const Command& command);
  // Whether events are still being played back (a throw, a walk): the screen is behind the table.
  bool Presenting() const { return playing_; }

  // Turn cycle and dice.
  // The first turn of a game whose players are seated (TURN_INDEX -1): the table is made from
  // them. Later, a turn offered again as it stands (a continued game).
  void TurnManager();
  void DiceColliderTrue(int _playerId);
  void DiceColliderFalse();
  void PlayerTurnDiceTrue(int _playerId);
  void PlayerTurnDiceFalse(int _playerId);
  void PlayerDiceAlphLow(int _playerId, int _dice);
  // A throw of the player to move: the dice are drawn, then thrown.
  Routine GenareteDiceValue();
  void TurnInvok();
  void DiceOne(int dv);
  void DiceTwo(int dv);
  // Throws DICE_ONE and DICE_TWO as set (DiceOne, DiceTwo).
  void GameStart();
  Routine TestingGenareteDiceValue();

  // Legal moves: what the table offers the player to move now (nothing unless it waits for a
  // choice).
  std::optional<MoveList> GetMovebleTokenList() const;
  bool IsWallInPossition(int global_pos) const;
  bool IsAllTokenOutOfNest(int _PlayerIndex) const;
  int GetTokenAtNest(int _PlayerIndex) const;
  int GetTokenCountInSideNest(int _PlayerIndex) const;
  int GetTokenCountOutOfNest(int _PlayerIndex) const;
  int GetTokenIdOutOfNest(int _PlayerIndex) const;

  // Move choice: what the table's offer asks of the player to move now (a choice made at once
  // by a computer seat, or the tokens highlighted for a person).
  void PerfomeDiceOnToken();
  void HighLight(int _playerIndex, const MoveList& movebleToken);
  void PerformMyTurn(int _playerTokenId, int _myPlayerId, std::span<const int> _diceList);
  void DisableChoice();
  void DisableRotation(int _playerIndex);
  void CleanTextOnToken();
  void TokenColliderDeseble(int _playerIndex);
  // A chosen move: the player to move's token walks that value.
  void MakeMove(int player, int token, int value);

  // Token movement, as played back.
  void MoveOutTokenFromNest(int _playerIndex, int _tokenId);
  void SetTokenPositionInSamePosition(int _globalPosition, int _playerIndex,
                                      std::span<const int> toGatherTokenIndex);
  void ResetTokenPositionInSamePosition(int _playerIndex, std::span<const int> toGatherTokenIndex);
  void TokenScale(int _playerIndex, int _tokenId);
  void TokenScaleManaged(int _playerTurn, int _tokenId);
  void TokenLayerManaged(int _playerIndex, int _tokenId);

  // Kills, walls and penalties, as played back.
  void KillOpponetToken(int victimPlayer, int victimToken);
  void WallCreation(int _playerIndex, int _tokenGlobalIndex);
  void RemoveWallPosition(int _playerIndex, int _globalPosition);
  void WallHighlighterOn(int _token_Globale_Position);
  void WallHighlighterOff(int _token_Globale_Position);
  void SkipTurnAndHigherTokenPutHome(int token);

  // End of game and reset.
  void WinnerDisaid();
  void GameReset();
  // Puts every picture and every field of the screen where the table says, as at a rest:
  // tokens, pairs, walls, winners, whose turn. For a continued game, and for tests that set a
  // table up.
  void ShowTable();
  // The table as the screen shows it: for a game kept before tables were kept whole.
  Table TableAsShown() const;

  void PlaySound(TableSound sound) const {
    if (hooks.playSound) hooks.playSound(sound);
  }
  void Tell(TableNews news) const {
    if (hooks.news) hooks.news(news);
  }

  // Appends a seat's player object to playPlayerOnBoard: the next player index. Its dice and
  // their tap area are found here, once for the game.
  void SeatPlayer(GameObject& seat);
  // The pop-up on which a person picks one of two values, with its option and its panel.
  void SetChoicePopUp(GameObject& popUp);

  // Shorthands for the seated players and their parts.
  int SeatedCount() const { return static_cast<int>(playPlayerOnBoard.size()); }
  // A seated player and its parts. No player stands in for one that is not seated: an index
  // past the seats stops the game, naming the index and the caller.
  PlayerController& Player(int playerIndex, GuardPlace at = GuardPlace::Here()) const {
    return *SeatedOrStop(playerIndex, at).player;
  }
  // The seat (position in allPlayer) of a seated player.
  int SeatOf(int playerIndex) const;
  TokenController& Token(int playerIndex, int tokenId, GuardPlace at = GuardPlace::Here()) const {
    return Player(playerIndex, at).Token(tokenId);
  }
  GameObject& TokenObject(int playerIndex, int tokenId, GuardPlace at = GuardPlace::Here()) const {
    return *Player(playerIndex, at).playerTokenList[static_cast<size_t>(tokenId)];
  }
  DiceController& Dice(int playerIndex, GuardPlace at = GuardPlace::Here()) const {
    return *SeatedOrStop(playerIndex, at).dice;
  }
  // "Dices", child 1 of the player object.
  GameObject& DiceObject(int playerIndex, GuardPlace at = GuardPlace::Here()) const {
    return *SeatedOrStop(playerIndex, at).diceObject;
  }
  bool IsGameRunning() const { return TURN_INDEX >= 0 && !playPlayerOnBoard.empty(); }
  bool IsGameOver() const {
    return IsGameRunning() && static_cast<int>(winnerPlayerIndex.size()) == SeatedCount() - 1;
  }
  // A computer game whose every person has finished: only computer players are left.
  bool OnlyComputersPlayOn() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // What the rules use of a seated player, found when it is seated.
  struct SeatedPlayer {
    PlayerController* player = nullptr;
    GameObject* diceObject = nullptr;
    DiceController* dice = nullptr;
    TapArea* diceTap = nullptr;  // on the dice object
  };
  // An index past the seats reads a seat of nothing (its parts null, which its readers check).
  const SeatedPlayer& Seated(int playerIndex, GuardPlace at = GuardPlace::Here()) const {
    static constexpr SeatedPlayer kNobody{};
    if (!InRange(playerIndex, static_cast<long long>(seatedPlayers_.size()), "seated player", at))
      return kNobody;
    return seatedPlayers_[static_cast<size_t>(playerIndex)];
  }
  const SeatedPlayer& SeatedOrStop(int playerIndex, GuardPlace at) const {
    if (playerIndex < 0 || static_cast<size_t>(playerIndex) >= seatedPlayers_.size())
      StopOutOfRange(playerIndex, static_cast<long long>(seatedPlayers_.size()), "seated player",
                     at);
    return seatedPlayers_[static_cast<size_t>(playerIndex)];
  }

  // The throw of DICE_ONE and DICE_TWO, after they are drawn or set.
  void ThrowDice();
  // Plays back the events not played yet, in order, at the table's timings.
  Routine PlayEvents();
  void ShowTurn(const Event& turn);
  void ShowThrow(const Event& thrown);
  void AfterThrow();
  void ShowOptions(const Event& options);
  void ShowLeave(const Event& leave);
  void AfterLeave(int player);
  void BeginWalk(const Event& move);
  void WalkStep(int player, int token, int localIndex);
  void EndWalk(const Event& move);
  void ShowKills();
  void ShowPenalty(const Event& penalty);
  // Takes the first `value` out of the store shown, as the table spends it.
  void SpendShown(int value);
  // The next event to play, if it is of `kind`: taken.
  const Event* Take(EventKind kind);
  bool NextIs(EventKind kind) const;
  // The table waits for the player to move to choose: its seat chooses, or it is shown.
  void OfferChoice(const MoveList& moves);

  void Report(const Event& event) const {
    if (onRulesEvent) onRulesEvent(event);
  }
  bool IsComputer(int playerIndex) const {
    return hooks.isComputer && hooks.isComputer(playerIndex);
  }
  // A computer's player above Easy weighs its moves instead of drawing one.
  bool WeighsMoves(int playerIndex) const {
    return IsComputer(playerIndex) && hooks.computerLevel &&
           hooks.computerLevel(playerIndex) != ComputerLevel::Easy;
  }
  void BounceToNest(int player, int token);

  Events events_;  // the table's events, played from next_ on
  size_t next_ = 0;
  bool playing_ = false;
  // By player index, like playPlayerOnBoard: the rules ask for them all the time.
  std::vector<SeatedPlayer> seatedPlayers_;
  DiceOption* choiceOption_ = nullptr;  // on choiceDiceInMove
  GameObject* choicePanel_ = nullptr;   // its "Canvas/Panel"
};

}  // namespace vorandel
