#pragma once

#include <array>

#include "platform/audio_output.h"
#include "platform/component.h"
#include "rules/table_hooks.h"

namespace vorandel {

class AudioSource;

// The game's sound effects, played once each through one audio source.
class SoundsManager : public Component {
 public:
  SoundsManager() { SkipsUpdates(); }
  static SoundsManager* instance;

  AudioSource* audioSource = nullptr;
  // dice throw, token step, kill, token home, button click
  std::array<AudioClip, 5> audioClips;

  void DiceThrows() { Play(0); }
  void MoveToken() { Play(1); }
  void KillToken() { Play(2); }
  void TokenGoal() { Play(3); }
  void ButtonClick() { Play(4); }
  void Play(TableSound sound);
  void SoundOn();
  void SoundOff();
  // The volume from the stored "Music" switch (on unless stored off).
  void SetAllSoundStatus();

 protected:
  void Awake() override;
  void Start() override { SetAllSoundStatus(); }
  void OnDestroy() override;

 private:
  void Play(size_t clip);
};

// The click every button plays first; silent while no sound service exists.
void PlayClick();

}  // namespace vorandel
