/*
 * Plays the game's sounds through one audio source, which the shared instance keeps across scene
 * loads. Callers use PlayClick or a TableSound, and both end in a one-shot of a clip. Muting only
 * changes the source's volume, so sounds are still started while it is off.
 */
#include "shell/sounds_manager.h"

#include <filesystem>
#include <system_error>

#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/guard.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace vorandel {

SoundsManager* SoundsManager::instance = nullptr;

void SoundsManager::Awake() {
  // The first object to wake keeps the role; later ones do not replace it.
  if (!instance) instance = this;
  Object().DontDestroyOnLoad();
}

void PlayClick() {
  if (Present(SoundsManager::instance, "SoundsManager::instance"))
    SoundsManager::instance->ButtonClick();
}

void SoundsManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundsManager::Play(size_t clip) {
  // clip must be a valid index into audioClips.
  if (audioSource) audioSource->PlayOneShot(audioClips[clip]);
}

void SoundsManager::Play(TableSound sound) {
  switch (sound) {
    case TableSound::DiceThrow:
      return DiceThrows();
    case TableSound::TokenStep:
      return MoveToken();
    case TableSound::TokenKilled:
      return KillToken();
    case TableSound::TokenHome:
      return TokenGoal();
  }
}

void SoundsManager::SoundOn() {
  if (audioSource) audioSource->SetVolume(1);
}

void SoundsManager::SoundOff() {
  if (audioSource) audioSource->SetVolume(0);
}

void SoundsManager::SetAllSoundStatus() {
  // With nothing stored the sound is on; any value other than 1 mutes it.
  if (Settings().GetInt("Music", 1) == 1)
    SoundOn();
  else
    SoundOff();
}

void SoundsManager::LogMissingFiles() const {
  Log& log = GetLog();
  bool allFound = true;
  for (const AudioClip& clip : audioClips) {
    std::error_code ec;
    // With ec a failed lookup gives false instead of throwing, so an unreadable path counts as
    // missing and the check goes on.
    if (std::filesystem::is_regular_file(clip.file, ec)) continue;
    log.Write("missing sound " + QuotedFile(clip.file));
    allFound = false;
  }
  if (allFound)
    log.Write("sounds: all " + std::to_string(audioClips.size()) + " found in " +
              QuotedFile(audioClips[0].file.parent_path()));
}

}  // namespace vorandel
