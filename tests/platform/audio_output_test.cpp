/*
 * Exercises two audio outputs: a recording one, whose plays and music are read back by clip name,
 * and the mixer, which has to carry on when the device or a file is missing. The mixer is judged
 * by the lines captured in its log.
 */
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
  ASSERT_EQ(audio.Recent().size(), 3u);
  EXPECT_EQ(audio.Recent()[0].clip, "dice");
  EXPECT_EQ(audio.Recent()[1].clip, "step");
  EXPECT_FLOAT_EQ(audio.Recent()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(audio.Recent()[2].volume, 0.5f);
  EXPECT_EQ(audio.Count("dice"), 2);
  EXPECT_EQ(audio.Count("theme"), 0);
  EXPECT_EQ(audio.Total(), 3);

  audio.SetMusic(&theme, 0.8f);
  EXPECT_EQ(audio.music, "theme");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.8f);
  audio.SetMusic(nullptr, 0.8f);
  EXPECT_EQ(audio.music, "");
}

TEST(AudioOutputTest, RecordingAudioKeepsOnlyTheLatestSoundsButCountsThemAll) {
  RecordingAudio audio;
  const AudioClip dice{"dice", "sounds/dice.wav"}, step{"step", "sounds/step.wav"};
  // Every third sound, from the first, is a dice: with kKept = 4 the loop plays 4 dice and 8
  // steps, and the dice after it makes 5 and 13 in all.
  for (size_t i = 0; i < 3 * RecordingAudio::kKept; ++i)
    audio.PlayOneShot(i % 3 ? step : dice, 1.f);
  audio.PlayOneShot(dice, 0.5f);
  EXPECT_EQ(audio.Recent().size(), RecordingAudio::kKept);
  EXPECT_FLOAT_EQ(audio.Recent().back().volume, 0.5f);
  // Oldest first once the ring has wrapped: sounds 2k+1 (a dice) and 2k+2 (a step) of 3k+1.
  EXPECT_EQ(audio.Recent()[0].clip, "dice");
  // Both clip checks need a kKept that leaves 1 when divided by 3: with 4, sounds 9 to 12 (counted
  // from 0) remain, 9 % 3 is 0, a dice, and 10 % 3 is 1, a step.
  EXPECT_EQ(audio.Recent()[1].clip, "step");
  EXPECT_EQ(audio.Count("dice"), static_cast<long>(RecordingAudio::kKept) + 1);
  EXPECT_EQ(audio.Count("step"), 2 * static_cast<long>(RecordingAudio::kKept));
  EXPECT_EQ(audio.Total(), 3 * static_cast<long>(RecordingAudio::kKept) + 1);
}

TEST(AudioOutputTest, MixerWithoutASoundCardOrFilesStaysQuiet) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  std::unique_ptr<MixerAudio> audio = MixerAudio::Open(log);
  // A null result must come with exactly one log line, the reason, which then serves as the skip
  // message.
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
  // Only one line more than after the sounds: the missing music is reported once, and neither the
  // changed volume nor the null clip adds another.
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace vorandel
