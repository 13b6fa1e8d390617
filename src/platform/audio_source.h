#pragma once

#include <optional>

#include "platform/audio_output.h"
#include "platform/component.h"

namespace vorandel {

// One source of sound on an object: a volume, one-shot clips that may overlap, and an
// optional looping clip of its own.
class AudioSource : public Component {
 public:
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  void PlayOneShot(const AudioClip& clip);
  std::optional<AudioClip> music;  // looped while the object is shown

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioOutput& Output() const;
  float volume_ = 1;
};

}  // namespace vorandel
