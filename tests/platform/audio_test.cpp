/*
 * Tests the layers beneath the audio component: gain arithmetic and group lookup in AudioMixer,
 * loading and conversion in AudioClip, and voices on two kinds of device. NullDevice is silent and
 * its clock is moved with Update, so play times can be checked by numbers alone. LoopbackDevice
 * renders OpenAL's mix into a buffer, whose RMS and zero crossings show what would be heard; there
 * a test changes settings, settles and only then measures. Input that must be refused is checked
 * together with a NoticeCapture that counts the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/audio/detail/audio_mixer.h"
#include "platform/audio/detail/null_device.h"
#include "platform/audio/loopback_device.h"
#include "support/platform/notice_capture.h"
#include "support/platform/ogg_vorbis_writer.h"
#include "support/platform/scratch_dir.h"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kRate = LoopbackDevice::kSampleRate;

using test_support::NoticeCapture;
using test_support::ScratchDir;

// Makes a mono sine at the loopback rate. For a loop without a click, hz times seconds should be a
// whole number, so that the last sample leads back into the first.
std::shared_ptr<const AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  }
  return AudioClip::FromSamples("tone", samples, 1, kRate);
}

// Takes the samples of both channels together when given a stereo mix. The sum is kept in double
// for precision, and an empty buffer gives 0 instead of 0 / 0.
float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float sample : samples) sum += double{sample} * sample;
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Sign changes of the left channel of an interleaved stereo mix.
int LeftZeroCrossings(const std::vector<float>& stereo) {
  int crossings = 0;
  // Begins at the second frame and steps by two to stay on the left channel. Zero counts as
  // positive, so pure silence has no crossings, while a sine has two in each cycle.
  for (std::size_t i = 2; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++crossings;
  }
  return crossings;
}

// ---- Mixer ----

TEST(AudioMixerTest, DecibelsBecomeGainWithMinusEightySilent) {
  // Gain is 10 to the power db / 20: -6.0206 dB gives 0.5 and -20 dB gives 0.1. At -79.9 dB the
  // curve still holds, with 1.0116e-4, but from -80 dB down the gain is cut to exactly 0.
  const struct {
    float db;
    float gain;
  } cases[] = {{0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},
               {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},   {-120.0f, 0.0f}};
  for (const auto& c : cases) {
    // The tolerance is a share of the expected gain, so the rows that expect 0 allow no error at
    // all.
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-3f) << c.db << " dB";
  }
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
}

TEST(AudioMixerTest, MasterParameterIsClampedBetweenSilentAndFull) {
  AudioMixer mixer;
  // Values beyond -80..0 dB move to the nearer end, so 6 is stored as 0 and -200 as -80. NaN is
  // stored as silent.
  const struct {
    float set;
    float stored;
  } cases[] = {{-80.0f, -80.0f}, {-12.5f, -12.5f},  {0.0f, 0.0f},
               {6.0f, 0.0f},     {-200.0f, -80.0f}, {kNaN, -80.0f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(mixer.SetFloat("Master", c.set));
    // Starts outside the range the mixer stores, so a GetFloat that returned true without writing
    // would fail the comparison.
    float stored = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("Master", stored));
    EXPECT_EQ(stored, c.stored) << "set " << c.set;
    EXPECT_EQ(mixer.Master()->EffectiveGain(), AudioMixer::DecibelsToGain(c.stored));
  }
}

TEST(AudioMixerTest, UnknownParameterIsRefusedAndLeavesOutputAlone) {
  AudioMixer mixer;
  // An arbitrary mark: it must still be there after the refused read.
  float out = 42.0f;
  EXPECT_FALSE(mixer.SetFloat("Music", -80.0f));
  EXPECT_FALSE(mixer.GetFloat("Music", out));
  EXPECT_EQ(out, 42.0f);
  EXPECT_EQ(mixer.Master()->EffectiveGain(), 1.0f);
}

TEST(AudioMixerTest, GroupsAreFoundByPathAndGainMultipliesDownIt) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.AddGroup("Master/SFX"));
  const auto ui = mixer.AddGroup("Master/SFX/UI");
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->Name(), "UI");
  ASSERT_TRUE(mixer.ExposeVolume("SfxVolume", "Master/SFX"));

  // Keeps the order in which the mixer returns the groups, since the expectations compare whole
  // lists.
  const auto paths = [&](std::string_view query) {
    std::vector<std::string> found;
    for (const auto& group : mixer.FindMatchingGroups(query)) found.push_back(group->Path());
    return found;
  };
  EXPECT_EQ(paths("Master"), (std::vector<std::string>{"Master", "Master/SFX", "Master/SFX/UI"}));
  // A match brings its subtree along, parent first, which is why other tests can take front() as
  // the group they asked for.
  EXPECT_EQ(paths("SFX"), (std::vector<std::string>{"Master/SFX", "Master/SFX/UI"}));
  EXPECT_TRUE(paths("Music").empty());

  // Each -6.0206 dB halves the level: Master is at 0.5, and UI, left at full itself, gets 0.5 *
  // 0.5 = 0.25.
  mixer.SetFloat("Master", -6.0206f);
  mixer.SetFloat("SfxVolume", -6.0206f);
  EXPECT_NEAR(mixer.Master()->EffectiveGain(), 0.5f, 1e-4f);
  EXPECT_NEAR(ui->EffectiveGain(), 0.25f, 1e-4f);
  // One zero factor anywhere on the path makes the product exactly 0, whatever the groups below
  // are set to.
  mixer.SetFloat("Master", AudioMixer::kSilentDb);
  EXPECT_EQ(ui->EffectiveGain(), 0.0f);
}

TEST(AudioMixerTest, BadGroupsAreRefusedWithANotice) {
  AudioMixer mixer;
  ASSERT_TRUE(mixer.AddGroup("Master/SFX"));
  // In order: a parent that does not exist, a group that already exists, a missing last name, the
  // root itself and an empty path.
  for (const char* path : {"Music/Drums", "Master/SFX", "Master/", "Master", ""}) {
    // A fresh capture for each path, so the count of one belongs to that path alone.
    NoticeCapture log;
    EXPECT_FALSE(mixer.AddGroup(path)) << path;
    EXPECT_EQ(log.notices().size(), 1u) << path;
  }
  EXPECT_FALSE(mixer.ExposeVolume("Drums", "Music/Drums"));
  EXPECT_FALSE(mixer.ExposeVolume("Master", "Master/SFX"));  // the name is taken
  // An empty query returns all groups. Only Master and Master/SFX are there, so the refused paths
  // left nothing behind.
  EXPECT_EQ(mixer.FindMatchingGroups("").size(), 2u);
}

// ---- Clips ----

TEST(AudioClipTest, OggVorbisFilesBecomeSixteenBitMonoOrStereo) {
  // The rate is kept as encoded, and so are one or two channels; four channels come out as stereo.
  const struct {
    int channels, rate, expected_channels;
  } cases[] = {{1, 44100, 1}, {2, 22050, 2}, {4, 48000, 2}};
  ScratchDir dir;
  const std::string path = (dir.path() / "clip.ogg").string();
  for (const auto& c : cases) {
    // Each case overwrites the same file, so a clip remembered by its path would show the wrong
    // channels in the next case.
    test_support::WriteFileBytes(path, test_support::OggVorbisTone(c.channels, c.rate, 4410));
    NoticeCapture log;
    const auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip) << c.channels << " channels at " << c.rate;
    EXPECT_TRUE(log.notices().empty());
    EXPECT_EQ(clip->Channels(), c.expected_channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    // Exactly the frames that were encoded: the stream's end trims the codec's last block.
    EXPECT_EQ(clip->Frames(), 4410u);
    // The tone at half strength comes back near its level (a sine's RMS is 0.707 of its peak).
    std::vector<float> values;
    // Brings 16-bit samples back to the range -1..1, where the expected RMS is 0.5 * 0.707, about
    // 0.354.
    for (std::int16_t sample : clip->Samples()) values.push_back(static_cast<float>(sample) / 32768.0f);
    EXPECT_NEAR(Rms(values), 0.5f * std::numbers::sqrt2_v<float> / 2.0f, 0.05f);
  }
}

// Missing, not a sound, empty, or damaged inside: no clip, and one notice naming the file and
// what is wrong with it.
TEST(AudioClipTest, UnreadableOrDamagedFileGivesNullAndOneNoticeNamingIt) {
  ScratchDir dir;
  const std::string tone = test_support::OggVorbisTone(1, 44100, 44100);
  std::string damaged = tone;
  // Overwrites 64 bytes from the middle on. The start stays whole, so the file is still recognised
  // as Ogg Vorbis and the fault is met further in.
  for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) damaged[i] = '\x55';
  // The third column is wording the notice must contain. The first 200 bytes of a good file are
  // enough to recognise the format, so that case is reported as cut short and not as a foreign
  // file.
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"garbage.ogg", "this is not a sound", "not an Ogg Vorbis file"},
      {"empty.ogg", "", "not an Ogg Vorbis file"},
      {"cut-short.ogg", tone.substr(0, 200), "cut short"},
      {"damaged.ogg", damaged, "damaged"},
  };
  for (const auto& c : cases) test_support::WriteFileBytes(dir.path() / c.name, c.bytes);
  const std::string missing = (dir.path() / "missing.ogg").string();
  {
    NoticeCapture log;
    EXPECT_EQ(AudioClip::Load(missing), nullptr);
    // An ASSERT, because the lines after it index the first notice.
    ASSERT_EQ(log.notices().size(), 1u);
    EXPECT_NE(log.notices()[0].find(missing), std::string::npos) << log.notices()[0];
    EXPECT_NE(log.notices()[0].find("No such file"), std::string::npos) << log.notices()[0];
  }
  for (const auto& c : cases) {
    const std::string path = (dir.path() / c.name).string();
    NoticeCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    ASSERT_EQ(log.notices().size(), 1u) << path;
    EXPECT_NE(log.notices()[0].find(path), std::string::npos) << log.notices()[0];
    EXPECT_NE(log.notices()[0].find(c.problem), std::string::npos) << log.notices()[0];
  }
}

TEST(AudioClipTest, SamplesAreClippedToSixteenBit) {
  // Full scale is 32767 in both directions. 2 and -3 are limited to that range and NaN becomes 0,
  // so no value can wrap round to the opposite sign.
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, kNaN};
  const auto clip = AudioClip::FromSamples("synth", samples, 2, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0}));
  // Six samples in two channels make three frames.
  EXPECT_EQ(clip->Frames(), 3u);
}

TEST(AudioClipTest, MalformedSampleLayoutsAreRefusedWithANotice) {
  const std::vector<float> three = {0.1f, 0.2f, 0.3f};
  // Three samples do not divide into stereo frames. The other rows have more than two channels, no
  // channels, a rate of zero and no samples.
  const struct {
    std::span<const float> samples;
    int channels, rate;
  } cases[] = {{three, 2, 44100}, {three, 3, 44100}, {three, 0, 44100}, {three, 1, 0}, {{}, 1, 44100}};
  for (const auto& c : cases) {
    NoticeCapture log;
    EXPECT_EQ(AudioClip::FromSamples("bad", c.samples, c.channels, c.rate), nullptr);
    EXPECT_EQ(log.notices().size(), 1u);
  }
}

// ---- Voices on the silent device ----

TEST(NullAudioTest, VoiceSettingsAreClampedToSaneRanges) {
  NullDevice device;
  auto voice = device.CreateVoice();
  // The same number goes to both setters, with volume held to 0..1 and pitch to 0.5..2: 0.25 stays
  // as a volume but is raised to 0.5 as a pitch.
  const struct {
    float set, volume, pitch;
  } cases[] = {
      {0.25f, 0.25f, 0.5f}, {1.1f, 1.0f, 1.1f}, {5.0f, 1.0f, 2.0f}, {-1.0f, 0.0f, 0.5f}, {kNaN, 0.0f, 1.0f}};
  for (const auto& c : cases) {
    voice->SetVolume(c.set);
    voice->SetPitch(c.set);
    EXPECT_EQ(voice->Volume(), c.volume) << c.set;
    EXPECT_EQ(voice->Pitch(), c.pitch) << c.set;
  }
}

TEST(NullAudioTest, VoicesKeepTimeOnTheDeviceClock) {
  const auto clip = Tone(440.0f, 0.5f);
  // A one-shot lasts its clip's length divided by the pitch. The 0.5 s clip ends after 0.25 s at
  // pitch 2, before the 0.3 s tested, and after 1 s at pitch 0.5, so it still plays at 0.9 s.
  // Reaching the length exactly counts as ended.
  const struct {
    bool loop;
    float pitch, elapsed;
    bool playing;
  } cases[] = {{false, 1.0f, 0.4f, true},
               {false, 1.0f, 0.5f, false},
               {false, 2.0f, 0.3f, false},
               {false, 0.5f, 0.9f, true},
               {true, 1.0f, 10.0f, true}};
  for (const auto& c : cases) {
    NullDevice device;
    auto voice = device.CreateVoice();
    voice->SetClip(clip);
    voice->SetLoop(c.loop);
    voice->SetPitch(c.pitch);
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    // Two halves make the voice add up time across updates; in the rows that end, neither half
    // alone is long enough to finish the clip.
    device.Update(c.elapsed / 2);
    device.Update(c.elapsed / 2);
    EXPECT_EQ(voice->IsPlaying(), c.playing)
        << "loop " << c.loop << ", pitch " << c.pitch << ", " << c.elapsed << " s";
  }
}

TEST(NullAudioTest, StopWithoutClipAndWithoutDeviceIsNotPlaying) {
  auto device = std::make_unique<NullDevice>();
  auto voice = device->CreateVoice();
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());  // no clip

  voice->SetClip(Tone(440.0f, 1.0f));
  voice->SetLoop(true);
  voice->Play();
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());

  voice->Play();
  // Takes the device away from under a playing loop. The voice is still owned here, so it has to
  // report that it stopped, and a later Play has to do nothing.
  device.reset();
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());
}

// Silence was asked for here, unlike the case of a missing sound card, so there is nothing to tell
// the user.
TEST(OpenAudioTest, HeadlessIsSilentWithoutANotice) {
  NoticeCapture log;
  auto device = OpenAudio(true);
  EXPECT_NE(dynamic_cast<NullDevice*>(device.get()), nullptr);
  EXPECT_TRUE(log.notices().empty());
}

TEST(OpenAudioTest, MissingSoundCardGivesOneNoticeAndNothingElseOnTheConsole) {
  NoticeCapture log;
  // What OpenAL itself prints goes to stderr and not through the notices, so both are captured.
  testing::internal::CaptureStderr();
  auto device = OpenAudio(false);
  const std::string console = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(device);
  // Which branch runs depends on the machine: a silent fallback must come with exactly this
  // notice, a working device with none.
  if (dynamic_cast<NullDevice*>(device.get())) {
    EXPECT_EQ(log.notices(), (std::vector<std::string>{"no sound device found; the game runs silent"}));
  } else {
    EXPECT_TRUE(log.notices().empty());
  }
  // Whoever sets ALSOFT_LOGLEVEL themselves asked to see OpenAL's messages.
  const char* level = std::getenv("ALSOFT_LOGLEVEL");
  // The console is judged only if the variable reads 0 at this point; when it is unset or has
  // another value the output is left unchecked.
  if (level && std::string(level) == "0") {
    EXPECT_EQ(console, "");
  }
}

// ---- The mix, rendered to memory ----

class LoopbackAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    device_ = LoopbackDevice::Open();
    // A skip here also keeps the test body from running, so the tests use device_ without a null
    // check.
    if (!device_) GTEST_SKIP() << "this OpenAL cannot render to memory (ALC_SOFT_loopback with stereo float)";
  }

  // Makes a voice that is ready to play but not started, routed through Master. A test that wants
  // another group calls SetOutput again before Play.
  std::unique_ptr<AudioVoice> Voice(std::shared_ptr<const AudioClip> clip, bool loop) {
    auto voice = device_->CreateVoice();
    voice->SetClip(std::move(clip));
    voice->SetLoop(loop);
    voice->SetOutput(mixer_.FindMatchingGroups("Master").front());
    return voice;
  }

  // Rendering moves the playing voices on by the same number of seconds, so no test waits in real
  // time.
  std::vector<float> Render(float seconds) { return device_->Render(static_cast<int>(seconds * kRate)); }
  float RenderRms(float seconds) { return Rms(Render(seconds)); }

  // Applies mixer changes and renders past OpenAL Soft's short gain ramp.
  void Settle() {
    // Called for the mixer values it passes on; the time is zero because on this device rendering
    // moves playback.
    device_->Update(0.0f);
    Render(0.05f);
  }

  static constexpr float kSilent = 1e-4f;
  // Voices are locals of the test bodies, so they are gone before the fixture's device and mixer,
  // except where a test resets the device on purpose.
  std::unique_ptr<LoopbackDevice> device_;
  AudioMixer mixer_;
  std::shared_ptr<const AudioClip> tone_ = Tone(440.0f, 1.0f);
};

TEST_F(LoopbackAudioTest, PlayingToneIsHeardUntilStopped) {
  auto voice = Voice(tone_, true);
  EXPECT_LT(RenderRms(0.1f), kSilent);
  voice->Play();
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_GT(RenderRms(0.3f), 0.1f);

  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
  // Without this the fading tail of the stopped tone would count in the measurement.
  Settle();
  EXPECT_LT(RenderRms(0.3f), kSilent);
}

TEST_F(LoopbackAudioTest, MasterParameterSilencesAndRestoresTheMix) {
  auto voice = Voice(tone_, true);
  voice->Play();
  Settle();
  const float full = RenderRms(0.2f);
  ASSERT_GT(full, 0.1f);

  mixer_.SetFloat("Master", AudioMixer::kSilentDb);
  Settle();
  EXPECT_LT(RenderRms(0.2f), kSilent);
  EXPECT_TRUE(voice->IsPlaying());  // muted, not stopped

  mixer_.SetFloat("Master", AudioMixer::kFullDb);
  Settle();
  EXPECT_NEAR(RenderRms(0.2f), full, full * 0.02f);
}

TEST_F(LoopbackAudioTest, LevelFollowsVolumeTimesEveryGroupOnThePath) {
  ASSERT_TRUE(mixer_.AddGroup("Master/SFX"));
  ASSERT_TRUE(mixer_.ExposeVolume("SfxVolume", "Master/SFX"));
  auto voice = Voice(tone_, true);
  voice->SetOutput(mixer_.FindMatchingGroups("SFX").front());
  voice->Play();
  Settle();
  const float full = RenderRms(0.2f);
  ASSERT_GT(full, 0.1f);

  // The expected level is the product of the three factors: 1 * 0.5 * 0.5 = 0.25 with both groups
  // at -6.0206 dB, or 0.5 * 0.5 * 1 = 0.25 with half volume and only Master lowered.
  const struct {
    float volume, master_db, sfx_db, level;
  } cases[] = {{0.5f, 0.0f, 0.0f, 0.5f},      {1.0f, -20.0f, 0.0f, 0.1f}, {1.0f, -6.0206f, -6.0206f, 0.25f},
               {0.5f, -6.0206f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, -80.0f, 0.0f}};
  for (const auto& c : cases) {
    voice->SetVolume(c.volume);
    mixer_.SetFloat("Master", c.master_db);
    mixer_.SetFloat("SfxVolume", c.sfx_db);
    Settle();
    // The margin is a share of the full level and not of the expected one, so the silent rows get
    // some room too.
    EXPECT_NEAR(RenderRms(0.2f), full * c.level, full * 0.01f + kSilent)
        << "volume " << c.volume << ", Master " << c.master_db << " dB, SFX " << c.sfx_db << " dB";
  }
}

TEST_F(LoopbackAudioTest, DoublePitchLoopKeepsPlayingAnOctaveUp) {
  // 0.2 s of 440 Hz is a whole number of cycles, so the loop is seamless.
  auto voice = Voice(Tone(440.0f, 0.2f), true);
  voice->SetPitch(2.0f);
  voice->Play();
  Settle();
  const std::vector<float> mix = Render(0.5f);  // 2.5 times through the clip at double speed
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_GT(Rms(mix), 0.1f);
  // Pitch 2 turns 440 Hz into 880 Hz: half a second has 440 cycles with two sign changes each, 880
  // in all. At normal pitch there would be only about 440.
  EXPECT_NEAR(LeftZeroCrossings(mix), 2 * 880 * 0.5, 10);
}

TEST_F(LoopbackAudioTest, OneShotEndsWithItsClipAndReplaysFromTheStart) {
  auto voice = Voice(Tone(440.0f, 0.1f), false);
  voice->Play();
  // The first 0.08 s lie inside the 0.1 s clip; the next 0.05 s reach 0.13 s and take the voice
  // past its end.
  EXPECT_GT(RenderRms(0.08f), 0.1f);
  Render(0.05f);
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_LT(RenderRms(0.1f), kSilent);

  voice->Play();
  EXPECT_TRUE(voice->IsPlaying());
  // Had Play resumed near the end of the clip, most of this stretch would be silent.
  EXPECT_GT(RenderRms(0.08f), 0.1f);
}

TEST_F(LoopbackAudioTest, DestroyedVoiceFallsSilent) {
  auto voice = Voice(tone_, true);
  voice->Play();
  Settle();
  // No Stop comes first: destroying the voice has to end its loop by itself.
  voice.reset();
  Settle();
  EXPECT_LT(RenderRms(0.2f), kSilent);
}

TEST_F(LoopbackAudioTest, FullPoolStealsTheOldestOneShotButNoLoop) {
  auto loop = Voice(tone_, true);
  loop->Play();
  std::vector<std::unique_ptr<AudioVoice>> one_shots;
  // The loop already holds one source, so this many one-shots are one more than the pool can take.
  // The last Play has to take a source from someone: the first one-shot loses it, although the
  // loop is older still.
  for (std::size_t i = 0; i < AlContext::kMaxSources; ++i) {
    one_shots.push_back(Voice(tone_, false));
    one_shots.back()->Play();
  }
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_FALSE(one_shots.front()->IsPlaying());
  for (std::size_t i = 1; i < one_shots.size(); ++i) EXPECT_TRUE(one_shots[i]->IsPlaying()) << i;

  // Once every source plays a loop, a new sound is skipped rather than cutting one.
  std::vector<std::unique_ptr<AudioVoice>> loops;
  // Counts from 1 because the first loop still holds a source: together they fill the pool, and
  // the one-shots give way.
  for (std::size_t i = 1; i < AlContext::kMaxSources; ++i) {
    loops.push_back(Voice(tone_, true));
    loops.back()->Play();
  }
  auto late = Voice(tone_, false);
  late->Play();
  EXPECT_FALSE(late->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  for (std::size_t i = 0; i < loops.size(); ++i) EXPECT_TRUE(loops[i]->IsPlaying()) << i;
}

TEST_F(LoopbackAudioTest, VoiceOutlivingItsDeviceIsHarmless) {
  auto voice = Voice(tone_, true);
  voice->Play();
  // The voice now outlives the device it was made on; the calls below must leave it stopped.
  device_.reset();
  EXPECT_FALSE(voice->IsPlaying());
  voice->SetVolume(0.5f);
  voice->Play();
  EXPECT_FALSE(voice->IsPlaying());
}

}  // namespace
}  // namespace platform
