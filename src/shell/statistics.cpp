/*
 * Counts games, wins and die faces, and shows them on a panel. GameBegins notes what sort of game
 * is in play; Thrown and GameOver then count it, but only while recording is on. Games and wins go
 * straight to the settings, while faces gather in memory until Keep writes them. The reading
 * methods take their figures from the settings, and FillPanel turns those into texts and bar
 * lengths.
 */
#include "shell/statistics.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace vorandel {

Statistics* Statistics::instance = nullptr;

namespace {

// Throws counted in memory before they are written: a settings write per throw would cost a
// phone's storage a write every second; a game killed loses this many at most.
constexpr int kThrowsKeptTogether = 12;

std::string FaceKey(int face) { return "Stats_Face_" + std::to_string(face); }
std::string PlayedKey(int level) {
  return std::string("Stats_Played_") + Statistics::kLevelNames[static_cast<size_t>(level)];
}
std::string WonKey(int level) {
  return std::string("Stats_Won_") + Statistics::kLevelNames[static_cast<size_t>(level)];
}
constexpr const char* kFriendsKey = "Stats_Played_Friends";

bool IsLevel(int level) {
  return level >= 0 && level < static_cast<int>(Statistics::kLevelNames.size());
}

// Multiplying by 100.0 first makes the division a floating one: 1 of 3 gives 33.3%, where whole
// numbers would give 0. An empty whole gives "-".
std::string Percent(int part, int whole) {
  return whole > 0 ? FormatFixed(100.0 * part / whole, 1) + "%" : "-";
}

}  // namespace

void Statistics::Awake() { instance = this; }

void Statistics::OnDestroy() {
  // Faces still in memory would be lost with the component, so they are written first.
  Keep();
  if (instance == this) instance = nullptr;
}

void Statistics::GameBegins(bool againstComputer, int level, bool counted) {
  againstComputer_ = againstComputer;
  level_ = level;
  gameCounted_ = counted;
}

void Statistics::CountGame() {
  // The exchange marks the game as counted and tells whether it already was, so later throws and
  // the game's end add nothing. A continued game that began with counted set returns here at its
  // first throw.
  if (std::exchange(gameCounted_, true)) return;
  // Counts, added to what another copy of the game may have counted meanwhile.
  SettingsStore& s = Settings();
  if (!againstComputer_) {
    s.AddInt(kFriendsKey, 1);
  } else if (IsLevel(level_)) {
    s.AddInt(PlayedKey(level_), 1);
  }
}

void Statistics::Thrown(int one, int two) {
  if (!recording) return;
  CountGame();
  // A double six adds 2 to the last slot. A face outside the die is left out, yet its throw still
  // counts towards the next write.
  for (int face : {one, two})
    if (face >= 1 && face <= kDieFaces) ++unkept_[static_cast<size_t>(face - 1)];
  if (++unkeptThrows_ >= kThrowsKeptTogether) Keep();
}

void Statistics::GameOver(bool personWon) {
  if (!recording) return;
  // A game that ends without a recorded throw is counted here, so a win is not stored without its
  // game.
  CountGame();
  if (againstComputer_ && personWon && IsLevel(level_)) Settings().AddInt(WonKey(level_), 1);
  Keep();
}

void Statistics::Keep() {
  if (unkeptThrows_ == 0) return;
  for (int face = 1; face <= kDieFaces; ++face) {
    // A reference, so that setting it to 0 below empties the slot itself; otherwise the next Keep
    // would add the same faces again.
    int& add = unkept_[static_cast<size_t>(face - 1)];
    if (add) Settings().AddInt(FaceKey(face), add);
    add = 0;
  }
  unkeptThrows_ = 0;
}

int Statistics::PlayedWithFriends() const { return std::max(0, Settings().GetInt(kFriendsKey, 0)); }

int Statistics::PlayedAgainst(int level) const {
  return IsLevel(level) ? std::max(0, Settings().GetInt(PlayedKey(level), 0)) : 0;
}

int Statistics::WonAgainst(int level) const {
  // Held to the games played, so the panel cannot show more than 100% won.
  return IsLevel(level) ? std::clamp(Settings().GetInt(WonKey(level), 0), 0, PlayedAgainst(level))
                        : 0;
}

int Statistics::FaceCount(int face) const {
  const int kept = std::max(0, Settings().GetInt(FaceKey(face), 0));
  // The faces not yet written are added, so the panel is up to date between two writes.
  return kept + (face >= 1 && face <= kDieFaces ? unkept_[static_cast<size_t>(face - 1)] : 0);
}

void Statistics::FillPanel() {
  if (!panel) return;
  auto set = [&](const std::string& path, const std::string& text) {
    if (GameObject* o = panel->FindQuiet(path))
      if (auto* t = o->GetComponent<Text>()) t->SetText(text);
  };
  set("Friends/Value", std::to_string(PlayedWithFriends()));
  for (int level = 0; level < static_cast<int>(kLevelNames.size()); ++level) {
    const int played = PlayedAgainst(level), won = WonAgainst(level);
    set(std::string("Level_") + kLevelNames[static_cast<size_t>(level)] + "/Value",
        played == 0 ? "No games yet"
                    : std::to_string(won) + " of " + std::to_string(played) + " won (" +
                          Percent(won, played) + ")");
  }
  int total = 0;
  for (int face = 1; face <= kDieFaces; ++face) total += FaceCount(face);
  // Starting at 1 avoids dividing by zero before the first throw. With a highest count of 60, a
  // face thrown 30 times gets a bar of 150 * 30 / 60 = 75.
  int most = 1;
  for (int face = 1; face <= kDieFaces; ++face) most = std::max(most, FaceCount(face));
  for (int face = 1; face <= kDieFaces; ++face) {
    const std::string row = "Face_" + std::to_string(face);
    const int n = FaceCount(face);
    set(row + "/Value", std::to_string(n) + " (" + Percent(n, total) + ")");
    // The bar's length follows the face's count against the most frequent one.
    if (GameObject* bar = panel->FindQuiet(row + "/Bar"))
      if (auto* rt = bar->GetComponent<RectTransform>())
        rt->sizeDelta.x = kBarWidth * static_cast<float>(n) / static_cast<float>(most);
  }
  set("Total", "Faces thrown: " + std::to_string(total) +
                   ". A fair die shows each about 1 time in 6 (16.7%).");
}

}  // namespace vorandel
