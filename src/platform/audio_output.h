#pragma once

#include <filesystem>
#include <memory>
#include <string>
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
};

// Silent output that remembers what was played: for tests and for running without a sound device.
class RecordingAudio : public AudioOutput {
 public:
  struct Played {
    std::string clip;
    float volume;
  };

  void PlayOneShot(const AudioClip& clip, float volume) override { played.push_back({clip.name, volume}); }
  void SetMusic(const AudioClip* clip, float volume) override {
    music = clip ? clip->name : std::string();
    musicVolume = volume;
  }

  std::vector<Played> played;
  std::string music;  // empty when no music
  float musicVolume = 0;
};

// Sound through SDL_mixer. Only one may be open at a time.
class MixerAudio : public AudioOutput {
 public:
  // Null (and one log line) when no sound device can be opened.
  static std::unique_ptr<MixerAudio> Open(Log& log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMusic(const AudioClip* clip, float volume) override;

 private:
  struct Cache;  // loaded sounds, by file

  explicit MixerAudio(Log& log);

  Log& log_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace vorandel
