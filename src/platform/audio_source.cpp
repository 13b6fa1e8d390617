/*
 * Plays a component's sounds through the scene's audio output at its own volume, and starts or
 * stops its looping clip as the component is enabled or disabled.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/scene.h"

namespace vorandel {

AudioOutput& AudioSource::Output() const { return GetScene().GetServices().audio; }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  // While hidden or disabled only the number is stored; OnEnable passes it on later.
  if (music && IsActiveAndEnabled()) Output().SetMusic(&*music, volume_);
}

void AudioSource::PlayOneShot(const AudioClip& clip) { Output().PlayOneShot(clip, volume_); }

void AudioSource::OnEnable() {
  if (music) Output().SetMusic(&*music, volume_);
}

void AudioSource::OnDisable() {
  if (music) Output().SetMusic(nullptr, 0);
}

}  // namespace vorandel
