#include "app/monkey.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "rules/game_play_manager.h"

namespace vorandel {

namespace {

using Kind = ScriptEvent::Kind;

// Whether a tap on `object` would do something: a button, a text field or a tap area that
// listens.
bool Tappable(const GameObject& object) {
  if (const auto* b = object.GetComponent<Button>())
    if (b->Enabled() && b->interactable && b->HasOnClick()) return true;
  if (const auto* f = object.GetComponent<InputField>(); f && f->Enabled()) return true;
  for (const auto& c : object.Components())
    if (const auto* area = dynamic_cast<const TapArea*>(c.get()); area && area->Enabled())
      if (area->onTap) return true;
  return false;
}

// What plays a game on: the board's dice and tokens (the world's tap areas) and the pop-up that
// asks which value to move by.
bool PlaysOn(const GameObject& object, Size screen) {
  if (!PlaceUi(object, screen.width, screen.height).valid) return true;
  const GamePlayManager* game = GamePlayManager::instance;
  for (const GameObject* o = &object; o && game; o = o->Parent())
    if (o == game->choiceDiceInMove) return true;
  return false;
}

void CollectTappable(GameObject& object, std::vector<GameObject*>& found) {
  if (!object.ActiveSelf()) return;
  if (Tappable(object)) found.push_back(&object);
  for (const auto& child : object.Children()) CollectTappable(*child, found);
}

bool InGame() {
  const GamePlayManager* game = GamePlayManager::instance;
  return game && game->IsGameRunning() && !game->IsGameOver();
}

// Typed texts that a player or a broken keyboard could send.
const char* const kTexts[] = {
    "Ana",
    "Zoë",
    "Ñandú 🎲",
    "😀",
    "🇪🇸",
    "e\xCC\x81",     // e and a combining accent
    "\xE2\x80\x8D",  // a lone zero-width joiner
    "\t",
    "\n",
    "\r\n",
    "\x1b",
    "\x7f",
    "\xC2\x85",  // a control character of the second range
    "\xFF",
    "\xC3",              // broken bytes: a stray one, a sequence cut short
    "\xC0\xAF",          // an overlong slash
    "\xED\xA0\x80",      // a surrogate half
    "\xF4\x90\x80\x80",  // past the last code point
    "#",
    "\\",
    " ",
    "   ",
};

}  // namespace

Monkey::Monkey(uint64_t seed) {
  // Mixed with a word of its own, so that its numbers never follow the game's from one seed.
  std::seed_seq words{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), 0x6d6f6e6bu};
  random_.seed(words);
}

int Monkey::Below(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }

ScriptEvent Monkey::TapAnywhere(Size screen) {
  ScriptEvent e;
  e.kind = Kind::TapAt;
  e.x = Below(screen.width);
  e.y = Below(screen.height);
  return e;
}

// A tap on whole pixels at the centre of something that takes it there; some things are covered
// or lie off the screen, so a few are tried before a tap anywhere.
ScriptEvent Monkey::TapSomethingTappable(Scene& scene, Size screen, bool inPlay) {
  std::vector<GameObject*> tappable;
  CollectTappable(scene.Root(), tappable);
  if (inPlay) std::erase_if(tappable, [&](const GameObject* o) { return !PlaysOn(*o, screen); });
  for (int tries = 0; tries < 8 && !tappable.empty(); ++tries) {
    GameObject* target = tappable[static_cast<size_t>(Below(static_cast<int>(tappable.size())))];
    const Vector2 centre = ScreenPointOf(*target, screen);
    const float x = std::floor(centre.x), y = std::floor(centre.y);
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(screen.width) &&
          y < static_cast<float>(screen.height)))
      continue;
    if (scene.GetInput().TargetAt(scene, {x, y}) != target) continue;
    ScriptEvent e;
    e.kind = Kind::TapAt;
    e.x = x;
    e.y = y;
    return e;
  }
  return TapAnywhere(screen);
}

std::string Monkey::Text() {
  switch (Below(4)) {
    case 0: {  // long text, now and then very long
      std::string text;
      const int length = OneIn(10) ? 2000 + Below(8000) : 17 + Below(100);
      for (int i = 0; i < length; ++i) text += static_cast<char>('a' + Below(26));
      return text;
    }
    case 1: {  // any bytes at all but NUL, which a script line cannot carry
      std::string text;
      for (int i = 1 + Below(20); i > 0; --i) text += static_cast<char>(1 + Below(255));
      return text;
    }
    default: {
      std::string text = kTexts[Below(static_cast<int>(std::size(kTexts)))];
      return text.empty() ? "?" : text;
    }
  }
}

// Phones, tablets and landscape windows, and now and then for a few events the extremes of what
// a window can become (where little can be tapped, so they do not last).
Size Monkey::ScreenShape(bool extremeAllowed) {
  static constexpr Size kShapes[] = {
      {360, 640},   {360, 800},   {412, 915},  {720, 1280},  {1080, 1920},
      {1440, 3200}, {768, 1024},  {800, 1280}, {1536, 2048}, {2048, 1536},
      {1280, 720},  {1920, 1080}, {800, 480},  {2560, 1080},
  };
  static constexpr Size kExtremes[] = {{1, 1},    {4000, 300}, {300, 4000},
                                       {1, 2000}, {2000, 1},   {100, 100}};
  if (extremeAllowed && OneIn(4)) {
    extremeFor_ = 1 + Below(30);
    if (OneIn(3)) return {1 + Below(2000), 1 + Below(2000)};
    return kExtremes[Below(static_cast<int>(std::size(kExtremes)))];
  }
  extremeFor_ = 0;
  return kShapes[Below(static_cast<int>(std::size(kShapes)))];
}

ScriptEvent Monkey::Wait() {
  ScriptEvent e;
  e.kind = Kind::Wait;
  // Mostly a moment, now and then long enough for computer seats to play whole turns.
  e.x = OneIn(25) ? 60 + Below(240) : Below(3000) / 1000.0;
  return e;
}

ScriptEvent Monkey::PlayOn(Scene& scene, Size screen) {
  const int roll = Below(100);
  if (roll < 15) return Wait();
  if (roll < 25) {
    static constexpr Key kPlayKeys[] = {Key::Space, Key::Tab, Key::Enter, Key::Digit1, Key::Digit2};
    ScriptEvent e;
    e.kind = Kind::Key;
    e.key = kPlayKeys[Below(static_cast<int>(std::size(kPlayKeys)))];
    return e;
  }
  return TapSomethingTappable(scene, screen, true);
}

ScriptEvent Monkey::Next(Engine& engine) {
  engine.Step();  // what the event sees is what a frame now would show
  Scene& scene = engine.GetScene();
  const Size screen = engine.GetDevice().ScreenSize();
  // The game asked to end (its Quit): the player opens it again.
  if (engine.GetDevice().QuitRequested()) {
    ScriptEvent e;
    e.kind = Kind::Restart;
    return e;
  }
  // A stretch of play begins now and then in a game, and lasts some thousands of events.
  if (!InGame())
    playing_ = false;
  else if (playing_ ? OneIn(10000) : OneIn(300))
    playing_ = !playing_;
  if (playing_ && extremeFor_ == 0) return PlayOn(scene, screen);

  const bool typing = scene.GetInput().Focused() != nullptr;
  ScriptEvent e;
  const int roll = Below(1000);
  const bool backFromExtreme = extremeFor_ > 0 && --extremeFor_ == 0;
  if (roll < 1) {
    e.kind = Kind::Restart;
  } else if (roll < 11 || backFromExtreme) {
    e.kind = Kind::Size;
    const Size shape = ScreenShape(!backFromExtreme);
    e.a = shape.width;
    e.b = shape.height;
  } else if (roll < 160) {
    e = Wait();
  } else if (roll < 200) {
    e.kind = Kind::Back;
  } else if (roll < 260) {
    static constexpr Key kKeys[] = {Key::Enter,  Key::Space,  Key::Tab,      Key::BackTab,
                                    Key::Left,   Key::Right,  Key::Up,       Key::Down,
                                    Key::Digit1, Key::Digit2, Key::Backspace};
    e.kind = Kind::Key;
    e.key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
  } else if (typing && roll < 700) {  // a field has the focus: type into it, mostly
    e.kind = Kind::Type;
    e.text = Text();
  } else if (roll < 340) {
    e = TapAnywhere(screen);
  } else {
    e = TapSomethingTappable(scene, screen, false);
  }
  return e;
}

namespace {

// What the run reached, for its summary.
struct Reached {
  int gamesStarted = 0, gamesWon = 0, restarts = 0, resizes = 0, typed = 0, checksAtRest = 0;
  std::set<std::string> screens;
  bool playing = false, over = false;

  void Notice(Scene& scene, const SceneHooks& hooks, int event) {
    const GamePlayManager* game = GamePlayManager::instance;
    const bool nowPlaying = game && game->IsGameRunning() && !game->IsGameOver();
    const bool nowOver = game && game->IsGameOver();
    gamesStarted += nowPlaying && !playing;
    gamesWon += nowOver && !over;
    playing = nowPlaying;
    over = nowOver;
    checksAtRest += nowPlaying && SceneRests(scene);
    // The screens shown change slowly; a look now and then sees them all: the canvas's panels,
    // and more rarely what the state dump names (pop-ups, ad cards, the notice), which costs more.
    if (event % 4 != 0) return;
    for (const char* path : {"Canvas", "Game_Play/Game_Play_Canvas"})
      if (GameObject* canvas = scene.Root().FindQuiet(path); canvas && canvas->ActiveInHierarchy())
        for (const auto& panel : canvas->Children())
          if (panel->ActiveSelf() && !panel->GetComponent<Button>()) screens.insert(panel->Name());
    if (event % 64 == 0 && hooks.dumpState) {
      const nlohmann::json state = hooks.dumpState();
      if (state.is_object() && state.contains("panels"))
        for (const auto& panel : state["panels"]) screens.insert(panel.get<std::string>());
    }
  }

  std::string Summary(int events, uint64_t seed) const {
    std::ostringstream line;
    line << "monkey: " << events << " events, seed " << seed << ": " << gamesStarted
         << " games started or continued, " << gamesWon << " won, " << restarts << " restarts, "
         << resizes << " resizes, " << typed << " texts typed, " << checksAtRest
         << " checks at rest; " << screens.size() << " screens seen:";
    for (const std::string& s : screens) line << ' ' << s;
    return line.str();
  }
};

}  // namespace

int RunMonkey(Engine& engine, const SceneHooks& hooks, const Restarter& restart,
              const MonkeyRun& run, std::ostream& out, std::ostream& err) {
  // The events are kept as they happen, so that a failure can be played again: a script that
  // cannot be written whole (a full disk) stops the run at once, with the system's reason.
  errno = 0;
  std::ofstream script(run.scriptFile, std::ios::binary | std::ios::trunc);
  const auto cannotWrite = [&] {
    err << "vorandel: cannot write the monkey's script " << QuotedFile(run.scriptFile);
    if (errno != 0) err << ": " << std::strerror(errno);
    err << '\n';
    return 1;
  };
  const auto kept = [&] {
    errno = 0;
    return static_cast<bool>(script.flush());
  };
  if (!script) return cannotWrite();
  script << "# " << run.events << " monkey events of seed " << run.seed
         << "; play them again with\n"
         << "# " << run.replay << '\n';
  if (!kept()) return cannotWrite();
  err << "vorandel: monkey: " << run.events << " events, seed " << run.seed
      << "; the events so far are kept in " << QuotedFile(run.scriptFile) << '\n';
  int line = 2;  // the events' own line numbers in the script, so that errors name the same line

  Monkey monkey(run.seed);
  Engine* current = &engine;
  Reached reached;
  const Restarter reopen = [&]() -> Engine& {
    ++reached.restarts;
    current = &restart();
    return *current;
  };
  std::ostringstream unused;  // the monkey dumps no state
  for (int k = 1; k <= run.events; ++k) {
    const std::string written = ScriptLine(monkey.Next(*current));
    // The event played is the one the script reads back, so that a replay plays the same.
    ScriptParse parsed = ParseScript(written);
    script << written << '\n';
    if (!kept()) return cannotWrite();
    ++line;
    std::string error;
    ScriptResult result = ScriptResult::kBadEvent;
    if (parsed.events.size() == 1) {
      parsed.events[0].line = line;
      reached.resizes += parsed.events[0].kind == Kind::Size;
      reached.typed += parsed.events[0].kind == Kind::Type;
      result = RunScript(*current, parsed.events, hooks, unused, error, reopen);
    } else {
      error = "line " + std::to_string(line) +
              ": the monkey wrote an event it cannot read: " + parsed.error;
    }
    if (result != ScriptResult::kDone) {
      err << "vorandel: monkey: event " << k << " of seed " << run.seed << " failed: " << error
          << "\nvorandel: monkey: the events up to it are in " << QuotedFile(run.scriptFile)
          << "; play them again with\n  " << run.replay << '\n';
      return 1;
    }
    reached.Notice(current->GetScene(), hooks, k);
  }
  errno = 0;
  script.close();
  if (!script) return cannotWrite();
  if (!run.keepScript) {
    std::error_code ec;
    std::filesystem::remove(run.scriptFile, ec);
  }
  out << reached.Summary(run.events, run.seed) << '\n';
  return 0;
}

}  // namespace vorandel
