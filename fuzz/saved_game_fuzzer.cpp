// A saved game (game.save), taken up through the main menu's Continue of the real game scene,
// headless: any bytes are refused and set aside, or give a game in play whose board keeps the
// game's invariants, which, kept again and continued, stands exactly where it stood, and which
// plays on from there.
//
// The whole path runs, not the reading of the file alone: the table is judged as it is read, but
// the seats, the names, the dice's state and the wait it rested in only meet the board once it is
// laid out. The scene is built once; each input goes back to the menu after.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "checks.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scheduler.h"
#include "rules/game_play_manager.h"
#include "rules/invariants.h"
#include "scene/game_scene.h"
#include "scene/saved_game.h"
#include "services/phone_services.h"
#include "shell/ui_manager.h"

namespace vorandel {
namespace {

std::filesystem::path folder;
// The services first, so that they go last: the scene's components use them to the end.
std::unique_ptr<PhoneServices> phone;
std::unique_ptr<Engine> engine;

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Back to the menu with no file: the state every input starts from.
void Reset() {
  if (UiManager::instance) UiManager::instance->BackToMenu();
  engine->Step();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().filename().string().starts_with(SavedGame::kFileName))
      std::filesystem::remove(entry.path(), ec);
}

// Anything still to come: a routine (a token's walk), a delayed call (a computer's throw) or a
// tween.
bool Busy() { return engine->GetScene().GetScheduler().NextDeadline() != Scheduler::kNever; }

// The invariants hold where the game rests, not halfway through a walk: checked when nothing is
// under way.
void CheckInvariantsAtRest(const char* when) {
  if (Busy()) return;
  for (const std::string& broken : CheckInvariants(*GamePlayManager::instance))
    fuzz::Fail(std::string(when) + " breaks an invariant: " + broken);
}

// A person's part of a turn, whatever it offers: throw, ring a token, move it, take value 1;
// twice. A computer's turn plays meanwhile.
void PlayOn() {
  Input& input = engine->GetScene().GetInput();
  for (int part = 0; part < 2; ++part) {
    for (const Key key : {Key::Space, Key::Tab, Key::Enter, Key::Digit1}) {
      engine->Step();
      input.QueueKey(key);
      engine->Step();
      if (key == Key::Space) engine->Advance(2);
    }
    engine->Advance(2);
  }
}

// Continue from `text`; the game kept once it has settled into its wait, or null when refused.
nlohmann::json ContinueFrom(const std::string& text) {
  Write(SavedGame::instance->File(), text);
  if (!SavedGame::instance->Continue()) return nullptr;
  engine->Advance(0.1);  // the tokens are offered again on the next frame
  CheckInvariantsAtRest("a continued game");
  nlohmann::json kept = SavedGame::instance->Capture();
  if (kept.is_null()) fuzz::Fail("a continued game is not in play");
  return kept;
}

void TearDown() {
  engine.reset();
  phone.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace vorandel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace vorandel;
  std::string leaf = "vorandel-saved-game-fuzzer-XXXXXX";
  leaf = (std::filesystem::temp_directory_path() / leaf).string();
  if (!::mkdtemp(leaf.data())) fuzz::Fail("no scratch folder");
  folder = leaf;
  Write(folder / "settings.txt", "ads=0\n");  // no ad card over the board
  std::string error;
  engine = Engine::Create(EngineConfig::Quiet(folder / "settings.txt"), error);
  if (!engine) fuzz::Fail("no engine: " + error);
  phone = PhoneServices::Local(engine->GetScene());
  SceneHooks hooks;
  engine->Build([&](Scene& scene) { hooks = BuildGameScene(scene); });
  if (!hooks.keepGames || !SavedGame::instance) fuzz::Fail("the scene keeps no games");
  hooks.keepGames(folder);
  engine->Step();
  std::atexit(TearDown);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorandel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json kept = ContinueFrom(text);
  if (!kept.is_null()) {
    const nlohmann::json again = ContinueFrom(kept.dump() + "\n");
    if (again.is_null()) fuzz::Fail("a continued game, kept again, was refused: " + kept.dump());
    if (again != kept)
      fuzz::Fail("a continued game, kept again, continued elsewhere:\n" + kept.dump() + "\n" +
                 again.dump());
    PlayOn();
    engine->RunUntil([] { return !Busy(); }, 30);  // to the next wait for a person
    CheckInvariantsAtRest("a continued game played on");
  }
  Reset();
  return 0;
}
