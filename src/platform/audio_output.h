#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace vorandel {

struct AudioClip {
  std::string name;
  std::filesystem::path file;
};

// Where the game's sound goes. Volumes are 0..1.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Plays the clip once; several may sound at the same time.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  // Loops the clip as music, or stops the music for null. Called again with the clip already
  // playing, only the volume changes.
  virtual void SetMusic(const AudioClip* clip, float volume) = 0;
  // Silences everything while the game is out of sight, and lets it go on where it stopped.
  virtual void SetPaused(bool /*paused*/) {}
};

// Silent output that remembers what was played: for tests and for running without a sound
// device. It keeps a count per clip and only the latest sounds, so that a run of any length
// (thousands of simulated games) holds the same memory.
class RecordingAudio : public AudioOutput {
 public:
  struct Played {
    std::string_view clip;  // the recorder's own copy of the clip's name
    float volume;
  };
  static constexpr size_t kKept = 256;

  // The latest sounds, oldest first, in a ring of kKept that is filled once and then reused.
  class Ring {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Played& operator[](size_t i) const { return slots_[(first_ + i) % kKept]; }
    const Played& back() const { return (*this)[size_ - 1]; }
    void Push(std::string_view clip, float volume);

   private:
    std::vector<Played> slots_;
    size_t first_ = 0, size_ = 0;
  };

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMusic(const AudioClip* clip, float volume) override {
    music = clip ? clip->name : std::string();
    musicVolume = volume;
  }

  // The latest sounds, oldest first: at most kKept of them.
  const Ring& Recent() const { return recent_; }
  // How often `clip` was played, and how many sounds were played in all.
  long Count(const std::string& clip) const;
  long Total() const { return total_; }

  std::string music;  // empty when no music
  float musicVolume = 0;

 private:
  // Each clip's name once, in the order first played (a deque, so the names never move), and
  // how often it was played.
  size_t NameIndex(std::string_view clip);
  Ring recent_;
  std::deque<std::string> names_;
  std::vector<long> counts_;
  long total_ = 0;
};

// Sound through SDL_mixer. Only one may be open at a time.
class MixerAudio : public AudioOutput {
 public:
  // Null, and one error line, when no sound device can be opened. What the sound libraries
  // print on standard error meanwhile goes to the log's diagnostic lines instead.
  static std::unique_ptr<MixerAudio> Open(Log& log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMusic(const AudioClip* clip, float volume) override;
  void SetPaused(bool paused) override;

 private:
  struct Cache;  // loaded sounds, by file

  explicit MixerAudio(Log& log);

  Log& log_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace vorandel
