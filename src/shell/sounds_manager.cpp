#include "shell/sounds_manager.h"

#include "platform/audio_source.h"
#include "platform/settings_store.h"

namespace vorandel {

SoundsManager* SoundsManager::instance = nullptr;

void SoundsManager::Awake() {
  if (!instance) instance = this;
}

void SoundsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundsManager::Play(size_t clip) {
  if (audioSource) audioSource->PlayOneShot(clips[clip]);
}

void SoundsManager::SoundOn() {
  if (audioSource) audioSource->SetVolume(1);
}

void SoundsManager::SoundOff() {
  if (audioSource) audioSource->SetVolume(0);
}

void SoundsManager::SetAllSoundStatus() {
  if (Settings().GetInt("Music", 1) == 1)
    SoundOn();
  else
    SoundOff();
}

}  // namespace vorandel
