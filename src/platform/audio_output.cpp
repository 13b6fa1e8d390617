#include "platform/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl_owned.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define VORANDEL_CAPTURE_SOUND_ERRORS 1
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace vorandel {
namespace {

// What the sound libraries print on standard error while the device opens and closes, taken for
// the log. They write there directly, ALSA a line for each card and setting it cannot find (eight
// on a machine without a sound card), which a player should not have to read: the console shows
// the game's one line about it, and the log keeps theirs as diagnostic lines.
#ifdef VORANDEL_CAPTURE_SOUND_ERRORS
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::fflush(stderr);
    file_ = ::memfd_create("sound-errors", MFD_CLOEXEC);
    if (file_ >= 0) saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(file_, STDERR_FILENO) < 0) {
      ::close(saved_);
      saved_ = -1;
    }
  }
  ~StandardErrorCapture() {
    Finish();
    if (file_ >= 0) ::close(file_);
  }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Gives standard error back; the lines written to it meanwhile, at most kKept bytes of them.
  std::vector<std::string> Finish() {
    std::vector<std::string> lines;
    if (saved_ < 0) return lines;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string text(kKept, '\0');
    const ssize_t n = ::pread(file_, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find('\n', at), text.size());
      if (end > at) lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

 private:
  static constexpr size_t kKept = 16 << 10;
  int file_ = -1, saved_ = -1;
};
#else
class StandardErrorCapture {
 public:
  std::vector<std::string> Finish() { return {}; }
};
#endif

int MixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): positive here, where + 0.5 rounds right
  return static_cast<int>(std::min(volume, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void RecordingAudio::Ring::Push(std::string_view clip, float volume) {
  if (slots_.size() < kKept) {
    slots_.push_back({clip, volume});
    ++size_;
    return;
  }
  slots_[first_] = {clip, volume};
  first_ = (first_ + 1) % kKept;
}

size_t RecordingAudio::NameIndex(std::string_view clip) {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == clip) return i;
  names_.emplace_back(clip);
  counts_.push_back(0);
  return names_.size() - 1;
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) {
  const size_t name = NameIndex(clip.name);
  recent_.Push(names_[name], volume);
  ++counts_[name];
  ++total_;
}

long RecordingAudio::Count(const std::string& clip) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == clip) return counts_[i];
  return 0;
}

// A file that failed to load stays in its map as null, so it is reported once and then skipped.
struct MixerAudio::Cache {
  std::map<std::filesystem::path, OwnedChunk> chunks;
  std::map<std::filesystem::path, OwnedMusic> musics;
  const Mix_Music* playing = nullptr;
  bool paused = false;  // out of sight: nothing new starts either
};

std::unique_ptr<MixerAudio> MixerAudio::Open(Log& log) {
  StandardErrorCapture capture;
  bool opened = false;
  std::string problem;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    problem = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    opened = true;
  }
  for (const std::string& line : capture.Finish()) log.Write(line);
  if (!opened) {
    log.Error("no sound device (" + problem + "); the game plays silently");
    return nullptr;
  }
  Mix_AllocateChannels(16);
  return std::unique_ptr<MixerAudio>(new MixerAudio(log));
}

MixerAudio::MixerAudio(Log& log) : log_(log), cache_(std::make_unique<Cache>()) {}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  cache_.reset();  // the chunks and the music, before the device closes
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volume) {
  const int mixerVolume = MixerVolume(volume);
  if (mixerVolume == 0 || cache_->paused) return;
  auto [it, inserted] = cache_->chunks.try_emplace(clip.file, nullptr);
  if (inserted) {
    // Opened here rather than by Mix_LoadWAV, whose message for a missing file names no file.
    OwnedRWops source(SDL_RWFromFile(clip.file.c_str(), "rb"));
    if (source) it->second.reset(Mix_LoadWAV_RW(source.release(), 1));
    if (!it->second)
      log_.Error("cannot load sound " + QuotedFile(clip.file) + ": " + Mix_GetError());
  }
  if (!it->second) return;
  // Set the volume on a free channel before starting it, so no sample plays at an old volume.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: dropping one short sound is fine
  Mix_Volume(channel, mixerVolume);
  Mix_PlayChannel(channel, it->second.get(), 0);
}

void MixerAudio::SetMusic(const AudioClip* clip, float volume) {
  Mix_VolumeMusic(MixerVolume(volume));
  Mix_Music* music = nullptr;
  if (clip) {
    auto [it, inserted] = cache_->musics.try_emplace(clip->file, nullptr);
    if (inserted) {
      OwnedRWops source(SDL_RWFromFile(clip->file.c_str(), "rb"));
      if (source) it->second.reset(Mix_LoadMUS_RW(source.release(), 1));
      if (!it->second)
        log_.Error("cannot load music " + QuotedFile(clip->file) + ": " + Mix_GetError());
    }
    music = it->second.get();
  }
  if (music == cache_->playing) return;
  Mix_HaltMusic();
  cache_->playing = nullptr;
  if (music && Mix_PlayMusic(music, -1) == 0) {
    cache_->playing = music;
  } else if (music) {
    log_.Write("cannot play music " + QuotedFile(clip->file) + ": " + Mix_GetError());
  }
}

void MixerAudio::SetPaused(bool paused) {
  if (paused == cache_->paused) return;
  cache_->paused = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace vorandel
