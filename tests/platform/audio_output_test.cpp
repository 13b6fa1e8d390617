#include "platform/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorandel {
namespace {

TEST(AudioOutputTest, RecordingAudioKeepsOrderVolumeAndMusic) {
  RecordingAudio audio;
  const AudioClip dice{"dice", "sounds/dice.wav"}, step{"step", "sounds/step.wav"};
  const AudioClip theme{"theme", "music/theme.ogg"};
  audio.PlayOneShot(dice, 1.f);
  audio.PlayOneShot(step, 0.25f);
  audio.PlayOneShot(dice, 0.5f);
  ASSERT_EQ(audio.played.size(), 3u);
  EXPECT_EQ(audio.played[0].clip, "dice");
  EXPECT_EQ(audio.played[1].clip, "step");
  EXPECT_FLOAT_EQ(audio.played[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio.played[2].volume, 0.5f);

  audio.SetMusic(&theme, 0.8f);
  EXPECT_EQ(audio.music, "theme");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.8f);
  audio.SetMusic(nullptr, 0.8f);
  EXPECT_EQ(audio.music, "");
}

TEST(AudioOutputTest, MixerWithoutASoundCardOrFilesStaysQuiet) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<MixerAudio> audio = MixerAudio::Open(log);
  if (!audio) {
    EXPECT_EQ(log.Lines().size(), 1u);
    GTEST_SKIP() << "no sound device: " << log.Lines().front();
  }
  EXPECT_TRUE(log.Lines().empty());
  const AudioClip missing{"missing", "no/such/sound.wav"};
  audio->PlayOneShot(missing, 1.f);
  audio->PlayOneShot(missing, 0.5f);
  audio->PlayOneShot(missing, 0.f);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no/such/sound.wav"));

  const AudioClip noMusic{"theme", "no/such/theme.ogg"};
  audio->SetMusic(&noMusic, 1.f);
  audio->SetMusic(&noMusic, 0.3f);
  audio->SetMusic(nullptr, 0.3f);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace vorandel
