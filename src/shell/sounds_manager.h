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
  static SoundsManager* instance;

  AudioSource* audioSource = nullptr;
  enum Clip : size_t { kDiceClip, kStepClip, kKillClip, kGoalClip, kClickClip, kClips };
  std::array<AudioClip, kClips> audioClips;  // by Clip

  void DiceThrows() { Play(kDiceClip); }
  void MoveToken() { Play(kStepClip); }
  void KillToken() { Play(kKillClip); }
  void TokenGoal() { Play(kGoalClip); }
  void ButtonClick() { Play(kClickClip); }
  void Play(TableSound sound);
  void SoundOn();
  void SoundOff();
  // The volume from the stored "Music" switch (on unless stored off).
  void SetAllSoundStatus();
  // A diagnostic line for each clip whose file is not there, or one that all were found: a run
  // without a sound device never opens them.
  void LogMissingFiles() const;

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
