#include "app/program.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/monkey.h"
#include "app/options.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/simulator.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/player_folder.h"
#include "platform/renderer.h"
#include "rules/game_play_manager.h"
#include "scene/game_pictures.h"
#include "scene/saved_game.h"
#include "services/admob_manager.h"
#include "services/build_settings.h"
#include "services/phone_services.h"
#include "shell/computer_mode.h"
#include "shell/sounds_manager.h"
#include "shell/statistics.h"

namespace vorandel {

namespace {

// Standard output for a message, with the file behind it where the system tells.
std::string StandardOutputName() {
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::read_symlink("/proc/self/fd/1", ec);
  return ec ? "standard output" : "standard output (" + QuotedFile(target) + ")";
}

// The game's names wherever the engine shows or keeps one: the window, the console, the
// settings file and the player's folder (~/.config/vorandel on a Linux desktop).
AppIdentity GameIdentity() {
  AppIdentity id;
  id.title = "Vorandel";
  id.logPrefix = "vorandel: ";
  id.settingsHeader = "vorandel-settings 1";
  id.organisation = "Vorandel";
  id.application = "vorandel";
  return id;
}

// A file or folder that an environment variable names; empty when it is unset or empty.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// An explicitly chosen font that cannot draw text is the player's mistake, not a silent fallback.
std::string FontProblem(const Options& o) {
  const std::filesystem::path fromEnvironment = FromEnvironment("VORANDEL_FONT");
  if (!o.font && fromEnvironment.empty()) return {};
  const std::filesystem::path font = o.font ? *o.font : fromEnvironment;
  const std::string why = FontFiles::Problem(font);
  if (why.empty()) return {};
  return std::string(o.font ? "--font " : "VORANDEL_FONT ") + QuotedFile(font) +
         " cannot be used: " + why;
}

// Reads the script and checks the font before anything opens; false after saying what is wrong.
bool ReadInputs(const Options& o, ScriptParse& script, std::ostream& err) {
  if (o.script) {
    script = LoadScript(*o.script);
    if (!script.error.empty()) {
      err << "vorandel: " << QuotedFile(*o.script) << ": " << script.error << '\n';
      return false;
    }
  }
  if (!o.simulate) {
    if (const std::string problem = FontProblem(o); !problem.empty()) {
      err << "vorandel: " << problem << '\n';
      return false;
    }
  }
  return true;
}

EngineConfig MakeEngineConfig(const Options& o) {
  EngineConfig config;
  config.identity = GameIdentity();
  config.headless = o.headless || o.simulate;
#ifdef __ANDROID__
  config.echoLog = true;  // logcat is the log a developer reads
#else
  config.echoLog = o.verbose;  // diagnostic lines on the terminal; errors always show
#endif
  config.seed = o.seed ? *o.seed : Random::FreshSeed();
  if (o.settingsDir) config.settingsFile = *o.settingsDir / SettingsStore::kFileName;
  config.filesBesideSettings = {SavedGame::kFileName};
  config.font = o.font ? *o.font : FromEnvironment("VORANDEL_FONT");
  config.assets = FromEnvironment("VORANDEL_ASSETS");
  config.size = {o.width, o.height};
  if (!config.headless) {
    config.iconSvg = pictures::Board();  // the window's icon
    // A window's log is kept where the desktop keeps a program's state, for a player's report.
    if (const auto folder = PlayerStateFolder(config.identity.application); !folder.empty())
      config.logFile = folder / (config.identity.application + ".log");
  }
  return config;
}

int RunSimulation(Engine& engine, const Options& o, std::ostream& out, std::ostream& err) {
  engine.Step();  // the managers register when they start
  if (!GamePlayManager::instance) {
    err << "vorandel: --simulate needs the game's scene\n";
    return 2;
  }
  // Simulated games keep the table's own timings whatever pace the player chose.
  GamePlayManager::instance->pace = kPaceNormal;
  SimulationConfig sim;
  sim.games = *o.simulate;
  sim.mode = o.mode == "cpu" ? PlayerModeSelection::cpu : PlayerModeSelection::local;
  sim.players = o.players;
  sim.colour = o.colour.value_or(0);
  sim.levels = o.levels;
  if (o.trace) sim.trace = &out;
  const ComputerLevel level = Present(ComputerMode::instince, "ComputerMode::instince")
                                  ? ComputerMode::instince->level
                                  : ComputerLevel::Easy;
  const SimulationResult result =
      o.scene ? Simulate(engine, sim) : SimulateOnTable(engine.GetRandom(), sim, level);
  out << SimulationSummary(sim, result);
  for (const std::string& p : result.problems) err << "vorandel: " << p << '\n';
  return result.Ok() ? 0 : 1;
}

// What an Android build's platform side does once the app is up: hand the game its
// interstitial unit, so that the three moments between games show an ad.
void HandOverAdUnits() {
  // A build without ads has no ad service to hand them to: nothing to say.
  if (AdmobManager::instance)
    AdmobManager::instance->SetAdID(std::string(build_settings::admobInterstitialUnitId),
                                    std::string(build_settings::admobBannerUnitId));
}

// The game as the program opens it: the engine, the phone's services, the scene's hooks.
struct OpenGame {
  // Declared first so that it goes last: the scene's components use the phone's services to the
  // end.
  std::unique_ptr<PhoneServices> phone;
  std::unique_ptr<Engine> engine;
  SceneHooks hooks;
};

// False with a message in `error` when no engine can be made.
bool Open(OpenGame& game, const EngineConfig& config, const SceneBuilder& build,
          std::string& error) {
  game.engine = Engine::Create(config, error);
  if (!game.engine) return false;
  game.phone = PhoneServices::Local(game.engine->GetScene());
  game.engine->Build([&](Scene& scene) { game.hooks = build(scene); });
  return true;
}

// A player's game, as against a simulation: its games count and are kept, ads are shown.
void StartPlaying(OpenGame& game) {
  if (Present(Statistics::instance, "Statistics::instance")) Statistics::instance->recording = true;
  if (game.hooks.keepGames) game.hooks.keepGames(game.engine->Settings().File().parent_path());
  HandOverAdUnits();
}

// Closes the game and opens it again on the same settings, as a player quitting and coming back.
Restarter Reopen(OpenGame& game, const EngineConfig& config, const SceneBuilder& build) {
  return [&game, config, &build]() -> Engine& {
    game.engine.reset();
    game.phone.reset();
    std::string error;
    if (!Open(game, config, build, error))
      throw std::runtime_error("cannot open the game again: " + error);
    StartPlaying(game);
    return *game.engine;
  };
}

int RunMonkeyOnGame(OpenGame& game, const Options& o, const EngineConfig& config,
                    const SceneBuilder& build, std::ostream& out, std::ostream& err) {
  MonkeyRun run;
  run.seed = config.seed;
  run.events = *o.monkey;
  run.keepScript = o.monkeyScript.has_value();
  std::error_code ec;
  run.scriptFile = o.monkeyScript ? *o.monkeyScript
                                  : std::filesystem::temp_directory_path(ec) /
                                        ("vorandel-monkey-" + std::to_string(config.seed) + "-" +
                                         std::to_string(getpid()) + ".txt");
  run.replay = "vorandel --headless --seed " + std::to_string(config.seed);
  if (o.width > 0)
    run.replay += " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
  run.replay +=
      " --settings-dir " +
      std::string(o.settingsDir ? "DIR (a copy of the folder as the run began)" : "EMPTY-FOLDER") +
      " --script " + QuotedFile(run.scriptFile);
  return RunMonkey(*game.engine, game.hooks, Reopen(game, config, build), run, out, err);
}

// The script's events, then the screenshot and the state dump that the command line asked for.
int RunHeadless(OpenGame& game, const Options& o, const ScriptParse& script,
                const Restarter& restart, std::ostream& out, std::ostream& err) {
  std::string error;
  const ScriptResult result =
      RunScript(*game.engine, script.events, game.hooks, out, error, restart);
  if (result != ScriptResult::kDone) {
    err << "vorandel: " << QuotedFile(*o.script) << ": " << error << '\n';
    return result == ScriptResult::kBadEvent ? 2 : 1;
  }
  Engine& engine = *game.engine;
  const SceneHooks& hooks = game.hooks;
  engine.Step();
  if (o.screenshot && !engine.Screenshot(*o.screenshot, error)) {
    err << "vorandel: " << error << '\n';
    return 1;
  }
  if (o.dumpState && !DumpState(hooks, out)) {
    err << "vorandel: --dump-state is not available yet: this scene has no game state\n";
    return 2;
  }
  return 0;
}

// Everything but the help: a window, a headless script run or a simulation.
int Run(const Options& o, const SceneBuilder& build, std::ostream& out, std::ostream& err) {
  ScriptParse script;
  if (!ReadInputs(o, script, err)) return 2;

  EngineConfig config = MakeEngineConfig(o);
  // A run without a window never touches the player's files: without --settings-dir it keeps
  // its settings and games in a folder of its own, gone when the run ends, however it ends.
  std::optional<TemporaryFolder> scratch;
  if (config.headless && !o.settingsDir) {
    scratch.emplace("vorandel-");
    if (scratch->Path().empty()) {
      err << "vorandel: " << scratch->Problem() << '\n';
      return 1;
    }
    config.settingsFile = scratch->Path() / SettingsStore::kFileName;
  }
  std::string error;
  OpenGame game;
  if (!Open(game, config, build, error)) {
    err << "vorandel: " << error << '\n';
    return 1;
  }
  Engine* engine = game.engine.get();
  const SceneHooks& hooks = game.hooks;

  if (o.simulate) return RunSimulation(*engine, o, out, err);
  if (Present(SoundsManager::instance, "SoundsManager::instance"))
    SoundsManager::instance->LogMissingFiles();
  // A player's games count in their statistics; simulated ones do not.
  StartPlaying(game);
  if (!o.headless) {
    // A page's tests read what --dump-state prints.
    browser::SetStateReader([&hooks] {
      std::ostringstream state;
      DumpState(hooks, state);
      return state.str();
    });
    const int code = engine->RunWindow();
    browser::SetStateReader(nullptr);
    return code;
  }
  if (o.monkey) return RunMonkeyOnGame(game, o, config, build, out, err);
  return RunHeadless(game, o, script, Reopen(game, config, build), out, err);
}

}  // namespace

int RunProgram(int argc, const char* const* argv, const SceneBuilder& build, std::ostream& out,
               std::ostream& err) {
  const ParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    err << "vorandel: " << parsed.error << "\nTry 'vorandel --help' for more information.\n";
    return 2;
  }
  const Options& o = parsed.options;
  int code = 0;
  if (o.help) {
    out << UsageText();
  } else if (o.version) {
    out << "vorandel " VORANDEL_VERSION "\n";
  } else {
    code = Run(o, build, out, err);
  }
  // What was asked for arrives whole or the run fails: a full disk is no success.
  out.flush();
  if (!out) {
    const char* what = o.help                   ? "the help"
                       : o.version              ? "the version"
                       : o.trace                ? "the trace"
                       : o.simulate || o.monkey ? "the summary"
                                                : "the state dump";
    err << "vorandel: cannot write " << what << " in full to " << StandardOutputName() << '\n';
    return code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace vorandel
