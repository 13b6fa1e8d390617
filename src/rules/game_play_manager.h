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
#include "platform/routine.h"
#include "rules/table/moveble_token.h"
#include "rules/table/table.h"
#include "rules/table_hooks.h"

namespace vorandel {

class GameObject;
class TokenController;
class DiceController;
class DiceOption;
class TapArea;

// A rules event as it happens, for traces and checks: "turn", "throw", "options", "leave",
// "move", "kill", "home", "win", "penalty", "over". The fields that do not apply stay unset;
// the rest (the dice, the store, the winners) are read from the manager at that moment.
struct RulesEvent {
  std::string_view kind;
  int token = -1;
  int value = 0;
  int victimPlayer = -1;
  int victimToken = -1;
  const MoveList* moves = nullptr;
};

// The rules engine of a game: whose turn it is, the dice, the legal moves, how a move is
// chosen and carried out, kills, walls, the third-doubles penalty, the end and the reset.
// Player ids are player indices (positions in playPlayerOnBoard), not seats.
//
// The operations live in files by concern: turn_cycle, legal_moves, move_choice,
// token_movement, kills_and_walls, end_and_reset.
class GamePlayManager : public Component {
 public:
  static GamePlayManager* instance;

  std::vector<GameObject*> allPlayer;          // the four seat objects, in seat order
  std::vector<GameObject*> playPlayerOnBoard;  // the seated players, in turn order
  std::vector<int> wallPositionList;           // ring cells holding a wall
  std::vector<int> diceStoreInList;            // values still to spend; bonuses at the front
  std::vector<int> winnerPlayerIndex;          // finishing order
  static int TURN_INDEX;                       // -1 before the first turn of a game
  static constexpr int LAST_TOKEN_HOME_POSITION = kHomeIndex;
  int last_wall_broken_token_pos = -1;
  bool isTurnRepet = false;
  int turnCounter = 0;
  GameObject* choiceDiceInMove = nullptr;  // set through SetChoicePopUp
  GameObject* tilesWallHighLighter = nullptr;
  int DICE_ONE = 0;
  int DICE_TWO = 0;

  // Nobody listens in a normal game.
  std::function<void(const RulesEvent&)> onRulesEvent;
  TableHooks hooks;
  // How fast the table plays (kPaceNormal, kPaceFast or kPaceVeryFast); each of its timings is
  // divided by it.
  int pace = kPaceNormal;
  double Paced(double seconds) const { return seconds / pace; }

  // Turn cycle and dice.
  void TurnManager();
  void DiceColliderTrue(int _playerId);
  void DiceColliderFalse();
  void PlayerTurnDiceTrue(int _playerId);
  void PlayerTurnDiceFalse(int _playerId);
  void PlayerDiceAlphLow(int _playerId, int _dice);
  Routine GenareteDiceValue();
  void TurnInvok();
  void DiceOne(int dv);
  void DiceTwo(int dv);
  void GameStart();
  Routine TestingGenareteDiceValue();

  // Legal moves.
  std::optional<MoveList> GetMovebleTokenList();
  // The first `tried` values of the dice store that a token at `localIndex` may walk, each once.
  ValueList UsableValues(int localIndex, size_t tried);
  int IsWallEligibleForBroken();
  // {a 5 can take a token out, that 5 is the sum of both dice}
  std::array<bool, 2> IsFiveInDice() const;
  bool IsWallInPossition(int global_pos) const;
  bool IsWallPresent(int start_pos, int end_pos) const;
  bool IsOppnetPlayerInSafePosition(int _position) const;
  bool IsSamePostionTwoToken(int local_index) const;
  bool IsAllTokenOutOfNest(int _PlayerIndex) const;
  int GetTokenAtNest(int _PlayerIndex) const;
  int GetTokenCountInSideNest(int _PlayerIndex) const;
  int GetTokenCountOutOfNest(int _PlayerIndex) const;
  int GetTokenIdOutOfNest(int _PlayerIndex) const;

  // Move choice.
  void PerfomeDiceOnToken();
  void HighLight(int _playerIndex, const MoveList& movebleToken);
  void PerformMyTurn(int _playerTokenId, int _myPlayerId, std::span<const int> _diceList);
  void DisableChoice();
  void DisableRotation(int _playerIndex);
  void CleanTextOnToken();
  void TokenColliderDeseble(int _playerIndex);
  void MoveTokenInDiceOptionData(int _playerIndex, int _tokenToMove, int _diceValue);
  // The three steps of every chosen move: walk, spend the value, dim its die.
  void MakeMove(int player, int token, int value);

  // Token movement.
  Routine MoveOutTokenFromNest(int _playerIndex, int _tokenId);
  Routine TokenMoveOnPath(int _playerIndex, int _tokenId, int _diceValue);
  void SetTokenPositionInSamePosition(int _globalPosition, int _playerIndex,
                                      std::span<const int> toGatherTokenIndex);
  void ResetTokenPositionInSamePosition(int _playerIndex, std::span<const int> toGatherTokenIndex);
  void TokenScale(int _playerIndex, int _tokenId);
  void TokenScaleManaged(int _playerTurn, int _tokenId);
  void TokenLayerManaged(int _playerIndex, int _tokenId);

  // Kills, walls and penalties.
  void KillOpponetToken(int _GloblePosition);
  void WallCreation(int _playerIndex, int _tokenGlobalIndex);
  void RemoveWallPosition(int _playerIndex, int _globalPosition);
  void WallHighlighterOn(int _token_Globale_Position);
  void WallHighlighterOff(int _token_Globale_Position);
  void SkipTurnAndHigherTokenPutHome();
  int GetHigherToken() const;

  // End of game and reset.
  void WinnerDisaid();
  void GameReset();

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
  PlayerController& Player(int playerIndex) const { return *Seated(playerIndex).player; }
  // The seat (position in allPlayer) of a seated player.
  int SeatOf(int playerIndex) const;
  TokenController& Token(int playerIndex, int tokenId) const {
    return Player(playerIndex).Token(tokenId);
  }
  GameObject& TokenObject(int playerIndex, int tokenId) const {
    return *Player(playerIndex).playerTokenList[static_cast<size_t>(tokenId)];
  }
  DiceController& Dice(int playerIndex) const { return *Seated(playerIndex).dice; }
  // "Dices", child 1 of the player object.
  GameObject& DiceObject(int playerIndex) const { return *Seated(playerIndex).diceObject; }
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
    PlayerController* player;
    GameObject* diceObject;
    DiceController* dice;
    TapArea* diceTap;  // on the dice object
  };
  const SeatedPlayer& Seated(int playerIndex) const {
    return seatedPlayers_[static_cast<size_t>(playerIndex)];
  }

  // The throw's second half, shared by the random and the fixed-dice throw.
  Routine RollAndPlay(bool drawDice);
  void Report(const RulesEvent& event) const {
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
  // The game as a Table, for the computer levels to weigh.
  Table ViewOfTable() const;
  void BounceToNest(int player, int token);
  // Whether a token of another player stands on cell `g` (logged when one does).
  bool IsOpponentOn(int g) const;

  // By player index, like playPlayerOnBoard: the rules ask for them all the time.
  std::vector<SeatedPlayer> seatedPlayers_;
  DiceOption* choiceOption_ = nullptr;  // on choiceDiceInMove
  GameObject* choicePanel_ = nullptr;   // its "Canvas/Panel"
};

}  // namespace vorandel
