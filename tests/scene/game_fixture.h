#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../services/phone_fixture.h"
#include "board/board_set_up.h"
#include "board/global_positions.h"
#include "board/player_controller.h"
#include "board/token_controller.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/dice_controller.h"
#include "rules/dice_option.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/game_scene.h"
#include "scene/menu_driver.h"
#include "shell/computer_mode.h"
#include "shell/local_mode.h"
#include "shell/ui_manager.h"

namespace vorandel {
namespace {

// The real game scene, headless, in virtual time. Games start the way the set-up panels
// start them; dice are scripted; taps go through the real input.
class GameFixture : public PhoneFixture {
 protected:
  void SetUp() override {
    PhoneFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    engine->Build([](Scene& s) { BuildGameScene(s); });
    engine->Step();
    ASSERT_NE(GamePlayManager::instance, nullptr);
  }

  // Through the menus, as the buttons do.
  void Start(int players, PlayerModeSelection mode = PlayerModeSelection::local, int colour = 0) {
    PlayFromMenu(mode, players, colour);
    engine->Step();
  }
  // The same with names typed into the local panel's fields (per seat; null leaves one empty).
  void StartNamed(int players, PlayerModeSelection mode, const std::array<const char*, 4>& names) {
    UiManager& ui = *UiManager::instance;
    mode == PlayerModeSelection::cpu ? ui.Computer() : ui.Local();
    auto& fields = BoardSetUP::instance->playerNameListInPutFilds;
    for (size_t s = 0; s < 4; ++s) fields[s]->SetText(names[s] ? names[s] : "");
    if (mode == PlayerModeSelection::cpu) {
      players == 4 ? ComputerMode::instince->FourPlayer() : ComputerMode::instince->TwoPlayer();
      ComputerMode::instince->StartGame();
    } else {
      if (players == 3) LocalMode::instince->ThreePlayer();
      if (players == 4) LocalMode::instince->FourPlayer();
      LocalMode::instince->StartGame();
    }
    engine->Step();
  }

  GamePlayManager& Game() { return *GamePlayManager::instance; }
  int Turn() const { return GamePlayManager::instance->TURN_INDEX; }
  PlayerController& Player(int p) { return Game().Player(p); }
  TokenController& Token(int p, int t) { return Game().Token(p, t); }
  GameObject& TokenObject(int p, int t) { return Game().TokenObject(p, t); }
  GameObject& Picture(int p, int t) { return *TokenObject(p, t).GetChild(0); }
  std::vector<int>& Store() { return Game().diceStoreInList; }
  RecordingAudio& Audio() { return *engine->AudioRecord(); }
  RecordingDevice& Device() { return *engine->DeviceRecord(); }

  // The next throw shows a and b.
  void Script(int a, int b) {
    engine->GetRandom().Script("dice", a);
    engine->GetRandom().Script("dice", b);
  }
  // The player to move taps its dice, which show a and b; the throw's 1.2 s pass.
  void Throw(int a, int b) {
    Script(a, b);
    TapOn(Game().DiceObject(Turn()));
    engine->Advance(1.2);
  }
  // Lets the game run until it waits for a person (or nothing is left to wait for).
  void Settle(double maxSeconds = 60) {
    engine->RunUntil([&] { return !Busy(); }, maxSeconds);
  }
  // Anything still to come: a routine, a delayed call (a computer's throw) or a tween.
  bool Busy() { return GetScene().GetScheduler().NextDeadline() != Scheduler::kNever; }
  // Game over and leaving fold the game's settings pop-out back, a 0.3 s slide of its own:
  // lets it end, so that Busy() speaks of the game alone.
  void LetMenusSettle() { engine->Advance(0.3); }
  void TapToken(int p, int t) { TapOn(Picture(p, t)); }
  void TapPopUp(int button) {
    TapOn(*Game().choiceDiceInMove->Find(button == 0 ? "Canvas/Panel/Dice_One"
                                                     : "Canvas/Panel/Dice_Two"));
  }

  // Puts a token of player p at local index `local` (-1: the nest), as if it had walked there:
  // on the table, and its picture with it.
  void Place(int p, int t, int local) {
    Game().table.local[static_cast<size_t>(p)][static_cast<size_t>(t)] = local;
    TokenController& token = Token(p, t);
    token.tokenLocalIndex = local;
    token.tokenGlobalIndex = local == -1 ? -1 : Player(p).PathCell(local);
    const Vector2 at =
        local == -1
            ? (*Player(p).playerTokenNestPosition)[static_cast<size_t>(t)]
            : GlobalPositions::globalPositionsList[static_cast<size_t>(token.tokenGlobalIndex)];
    TokenObject(p, t).SetLocalPosition({at.x, at.y, 0});
    Picture(p, t).SetLocalScale(local == -1 ? 0.46f : 0.4f);
  }
  // Places two tokens on one cell and records the wall they make on the ring.
  void PlaceWall(int p, int t1, int t2, int local) {
    Place(p, t1, local);
    Place(p, t2, local);
    Game().WallCreation(p, Player(p).PathCell(local));
    if (local < kRingSteps) Game().table.walls.push_back(Player(p).PathCell(local));
  }

  // With every token in the nest, 1 and 2 (no 5, no doubles) give no move: the turn passes.
  void Pass() { Throw(1, 2); }
  // The local index at which player p stands on ring cell `cell`.
  int LocalOf(int p, int cell) {
    for (int i = 0; i < 64; ++i)
      if (Player(p).PathCell(i) == cell) return i;
    ADD_FAILURE() << "player " << p << " never passes cell " << cell;
    return 0;
  }
  void PlaceOnCell(int p, int t, int cell) { Place(p, t, LocalOf(p, cell)); }

  static Vector3 CellPoint(int cell) {
    const Vector2 c = GlobalPositions::globalPositionsList[static_cast<size_t>(cell)];
    return {c.x, c.y, 0};
  }
  Vector3 NestPoint(int p, int t) {
    const Vector2 n = (*Player(p).playerTokenNestPosition)[static_cast<size_t>(t)];
    return {n.x, n.y, 0};
  }
  float Scale(int p, int t) { return Picture(p, t).LocalScale().x; }
  bool TileShown(int cell) { return Game().tilesWallHighLighter->GetChild(cell)->ActiveSelf(); }
  std::string DiceText(int p, int t) {
    return Token(p, t).DiceText->GetComponent<TextMesh>()->GetText();
  }
  float DieAlpha(int p, int die) {
    return Game().Dice(p).dices[static_cast<size_t>(die)]->GetColor().a;
  }

  void ExpectInvariants() {
    for (const std::string& broken : CheckInvariants(Game())) ADD_FAILURE() << broken;
    for (const std::string& broken : CheckScreenShowsTable(Game())) ADD_FAILURE() << broken;
  }
  int Played(const std::string& clip) { return static_cast<int>(Audio().Count(clip)); }
};

}  // namespace
}  // namespace vorandel
