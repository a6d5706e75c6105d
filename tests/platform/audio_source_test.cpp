/*
 * Checks that an AudioSource component on a scene node plays, stops, clamps its settings and is
 * heard through the mixer, all driven by engine frames. AudioScene joins an AudioSystem on a given
 * device to a TestEngine, whose scene holds the sources. One fixture uses the device from
 * OpenAudio(true) and asks only for playing state and settings; the loopback fixture renders the
 * mix to memory and measures its level. A source is created, given its clip and loop flag and then
 * played; after a mixer change a frame has to run before the level is measured.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/loopback_device.h"
#include "platform/scene/scene.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDt = 1.0f / 60;
constexpr int kRate = LoopbackDevice::kSampleRate;

// Builds a mono 440 Hz sine with a peak of 0.5; the sample count is seconds times kRate, so half a
// second gives kRate / 2 samples.
std::shared_ptr<const AudioClip> Tone(float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * static_cast<float>(i) / kRate);
  return AudioClip::FromSamples("tone", samples, 1, kRate);
}

// Stores only the address, so the AudioSystem must outlive the engine that is given these
// services.
Services WithAudio(AudioSystem& audio) {
  Services services;
  services.audio = &audio;
  return services;
}

// A scene whose sound goes through `audio`, as the game's does.
class AudioScene {
 public:
  explicit AudioScene(std::unique_ptr<AudioDevice> device) : audio(std::move(device)) {
    t.engine().AddSystem(audio);
  }

  AudioSource& AddSource(std::shared_ptr<const AudioClip> clip, bool loop) {
    auto& source = t.scene().CreateNode("sound").AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    return source;
  }

  // Declared before t, whose initializer takes its address; in reverse order, t and its scene are
  // destroyed first.
  AudioSystem audio;
  TestEngine t{WithAudio(audio)};
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioScene s{OpenAudio(true)};
  std::shared_ptr<const AudioClip> half_second_ = Tone(0.5f);
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthAndLoopUntilStopped) {
  AudioSource& shot = s.AddSource(half_second_, false);
  AudioSource& loop = s.AddSource(half_second_, true);
  EXPECT_FALSE(shot.is_playing());
  shot.Play();
  loop.Play();
  EXPECT_TRUE(shot.is_playing());
  // Twenty frames of 1/60 s make 0.333 s, short of the 0.5 s clip; the next twenty reach 0.667 s,
  // past its end.
  s.t.Frames(20, kDt);
  EXPECT_TRUE(shot.is_playing());
  s.t.Frames(20, kDt);
  EXPECT_FALSE(shot.is_playing());
  EXPECT_TRUE(loop.is_playing());

  shot.Play();  // from the start again
  s.t.Frames(20, kDt);
  EXPECT_TRUE(shot.is_playing());
  shot.Stop();
  loop.Stop();
  EXPECT_FALSE(shot.is_playing());
  EXPECT_FALSE(loop.is_playing());

  AudioSource& silent = s.AddSource(nullptr, false);
  silent.Play();
  EXPECT_FALSE(silent.is_playing());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedToWhatCanBeHeard) {
  AudioSource& source = s.AddSource(half_second_, true);
  // One number sets both: volume is held to 0..1 and pitch to 0.5..2, so 3 reads back as 1 and 2.
  // NaN becomes silence and normal speed.
  const struct {
    float set, volume, pitch;
  } cases[] = {{0.5f, 0.5f, 0.5f}, {1.5f, 1, 1.5f}, {-0.1f, 0, 0.5f}, {3, 1, 2}, {kNaN, 0, 1}};
  for (const auto& c : cases) {
    source.set_volume(c.set);
    source.set_pitch(c.set);
    EXPECT_EQ(source.volume(), c.volume) << c.set;
    EXPECT_EQ(source.pitch(), c.pitch) << c.set;
  }
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingStopsAndPlayOnAwakePlaysOnlyTheFirstTime) {
  AudioSource& disabled = s.AddSource(half_second_, true);
  disabled.Play();
  disabled.set_enabled(false);
  EXPECT_FALSE(disabled.is_playing());
  // Play is refused while the component is off, so the earlier stop was not just a one-time cut.
  disabled.Play();
  EXPECT_FALSE(disabled.is_playing());

  AudioSource& hidden = s.AddSource(half_second_, true);
  hidden.Play();
  hidden.node().SetActive(false);
  EXPECT_FALSE(hidden.is_playing());

  Node& music = s.t.scene().CreateNode("music");
  // The node is off while clip, loop and play_on_awake are filled in, so switching it on is what
  // starts the sound.
  music.SetActive(false);
  auto& awake = music.AddComponent<AudioSource>();
  awake.clip = half_second_;
  awake.loop = true;
  awake.play_on_awake = true;
  music.SetActive(true);
  EXPECT_TRUE(awake.is_playing());
  // The automatic start is used up by now: play_on_awake is still true, yet the loop stays
  // stopped.
  music.SetActive(false);
  music.SetActive(true);
  EXPECT_FALSE(awake.is_playing());
}

TEST(AudioSourceWithoutSoundTest, KeepsItsSettingsAndPlaysNothing) {
  TestEngine t;
  auto& source = t.scene().CreateNode("gem_sound").AddComponent<AudioSource>();
  source.clip = Tone(0.1f);
  source.play_on_awake = true;
  source.set_volume(0.25f);
  source.set_pitch(1.1f);
  source.Play();
  t.Frame();
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(source.volume(), 0.25f);
  EXPECT_EQ(source.pitch(), 1.1f);
  source.Stop();
}

// Sums squares in double to keep precision over many small terms; an empty buffer gives 0 instead
// of 0 / 0.
float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float sample : samples) sum += double{sample} * sample;
  return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Listens to the mix through the component and the engine's frames.
class AudioSourceLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = LoopbackDevice::Open();
    if (!device) GTEST_SKIP() << "this OpenAL cannot render to memory (ALC_SOFT_loopback with stereo float)";
    // Taken before ownership moves into the AudioScene; the pointer is good for as long as scene_
    // lives.
    device_ = device.get();
    scene_ = std::make_unique<AudioScene>(std::move(device));
  }

  // A frame passes the mixer to the device; rendering a little gets past OpenAL's gain ramp.
  void Settle() {
    scene_->t.Frame(kDt);
    device_->Render(kRate / 20);
  }
  // A fifth of a second holds 88 whole cycles of 440 Hz, so the result does not depend on where in
  // a cycle it starts.
  float Level() { return Rms(device_->Render(kRate / 5)); }

  static constexpr float kSilent = 1e-4f;
  LoopbackDevice* device_ = nullptr;
  std::unique_ptr<AudioScene> scene_;
};

TEST_F(AudioSourceLoopbackTest, SourceIsHeardAtItsVolumeAndMasterAtMinusEightySilencesIt) {
  AudioSource& source = scene_->AddSource(Tone(1), true);
  EXPECT_LT(Level(), kSilent);
  source.Play();
  Settle();
  const float full = Level();
  ASSERT_GT(full, 0.1f);

  source.set_volume(0.5f);
  // A changed volume needs no frame, only time for the gain ramp to pass; mixer changes below go
  // through Settle.
  device_->Render(kRate / 20);
  EXPECT_NEAR(Level(), full * 0.5f, full * 0.02f);
  source.set_volume(1);

  AudioMixer& mixer = scene_->audio.mixer();
  mixer.SetFloat("Master", AudioMixer::kSilentDb);
  Settle();
  EXPECT_LT(Level(), kSilent);
  EXPECT_TRUE(source.is_playing());
  mixer.SetFloat("Master", AudioMixer::kFullDb);
  Settle();
  EXPECT_NEAR(Level(), full, full * 0.02f);

  source.Stop();
  Settle();
  EXPECT_LT(Level(), kSilent);
}

TEST_F(AudioSourceLoopbackTest, OutputGroupRoutesTheSound) {
  AudioMixer& mixer = scene_->audio.mixer();
  ASSERT_TRUE(mixer.AddGroup("Master/SFX"));
  ASSERT_TRUE(mixer.ExposeVolume("SfxVolume", "Master/SFX"));
  AudioSource& music = scene_->AddSource(Tone(1), true);
  AudioSource& effect = scene_->AddSource(Tone(1), true);
  effect.output = mixer.FindMatchingGroups("SFX").front();
  effect.Play();
  Settle();
  const float effect_only = Level();
  ASSERT_GT(effect_only, 0.1f);

  mixer.SetFloat("SfxVolume", AudioMixer::kSilentDb);
  Settle();
  EXPECT_LT(Level(), kSilent);
  // With SFX silent, music is still heard because it has no output set. Its clip equals the
  // effect's, so the levels must match.
  music.Play();
  Settle();
  EXPECT_NEAR(Level(), effect_only, effect_only * 0.02f);
}

}  // namespace
}  // namespace platform
