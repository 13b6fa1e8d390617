#include "platform/random.h"

#include <array>
#include <chrono>
#include <sstream>
#include <utility>

namespace vorandel {

namespace {

// A sound generator draws a value below the rejection line with a chance under 2^-32, so this
// many in a row only come from a broken state.
constexpr int kMostRejections = 16;

// 2^64 mod span, below which a draw is rejected, for the small spans that games draw from most
// (a die, a choice among a few moves): one division less on each draw.
constexpr std::array<uint64_t, 17> kSmallRejects = [] {
  std::array<uint64_t, 17> rejects{};
  for (uint64_t span = 1; span < rejects.size(); ++span) rejects[span] = (0 - span) % span;
  return rejects;
}();

// Whether a generator gives nothing but 0 from its next draw but one on. The generator is a
// linear recurrence whose every state but zero lies on one cycle through every value: 312 words
// of 0 in a row (the state's length) are the zero state, which gives 0 for ever. The first draw
// may still show the low bits of the state's first word, which the recurrence never reads.
bool GivesOnlyZeros(std::mt19937_64 engine) {
  engine();
  for (size_t i = 0; i < std::mt19937_64::state_size; ++i)
    if (engine() != 0) return false;
  return true;
}

}  // namespace

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) {
  engine_.seed(seed);
  reportedBroken_ = false;
}

uint64_t Random::FreshSeed() {
  uint64_t seed =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No entropy source on this platform: the clocks alone still differ between runs.
  }
  // SplitMix64 finaliser, so that close clock readings still give unrelated seeds.
  seed += 0x9e3779b97f4a7c15ull;
  seed = (seed ^ (seed >> 30)) * 0xbf58476d1ce4e5b9ull;
  seed = (seed ^ (seed >> 27)) * 0x94d049bb133111ebull;
  return seed ^ (seed >> 31);
}

int Random::Range(int min, int max, std::string_view channel) {
  // Nothing scripted in a normal game: no channel lookup per draw then.
  if (const auto it = script_.empty() ? script_.end() : script_.find(channel);
      it != script_.end() && !it->second.empty()) {
    const int value = it->second.front();
    it->second.pop_front();
    if (value >= min && value < max) return value;
    if (log_) {
      log_->Write("scripted value " + std::to_string(value) + " on channel " +
                  std::string(channel) + " is outside [" + std::to_string(min) + ", " +
                  std::to_string(max) + "); drawn instead");
    }
  }
  if (max <= min) return min;
  // std::uniform_int_distribution differs between standard libraries, so reduce by hand:
  // reject the lowest 2^64 mod span values, after which x % span is exactly uniform.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // A span that is a power of two (one value alone among them) rejects nothing and keeps the low
  // bits: the same value, without the two divisions.
  if ((span & (span - 1)) == 0)
    return static_cast<int>(min + static_cast<int64_t>(engine_() & (span - 1)));
  const uint64_t rejectBelow =
      span < kSmallRejects.size() ? kSmallRejects[span] : (0 - span) % span;
  uint64_t x = engine_();
  for (int tries = 0; x < rejectBelow; ++tries) {
    if (tries == kMostRejections) {
      // Biased, but a value in range: better than a draw that never ends.
      if (log_ && !std::exchange(reportedBroken_, true))
        log_->Error("the random generator drew " + std::to_string(kMostRejections + 1) +
                    " values in a row below " + std::to_string(rejectBelow) +
                    ": its state is broken, and its draws are no longer uniform");
      break;
    }
    x = engine_();
  }
  return static_cast<int>(min + static_cast<int64_t>(x % span));
}

std::string Random::State() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

bool Random::SetState(std::string_view state) {
  std::istringstream in{std::string(state)};
  std::mt19937_64 read;
  in >> read;
  if (in.fail()) return false;
  in >> std::ws;
  if (!in.eof() || GivesOnlyZeros(read)) return false;
  engine_ = read;
  reportedBroken_ = false;
  return true;
}

void Random::Script(std::string_view channel, int value) {
  auto it = script_.find(channel);
  if (it == script_.end()) it = script_.emplace(std::string(channel), std::deque<int>()).first;
  it->second.push_back(value);
}

size_t Random::Pending(std::string_view channel) const {
  const auto it = script_.find(channel);
  return it == script_.end() ? 0 : it->second.size();
}

void Random::ClearScript() { script_.clear(); }

}  // namespace vorandel
