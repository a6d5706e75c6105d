// What a player hears: the whole game's mix over a run, listened to through a loopback device
// (no sound card needed). Engine, drifts, markers, crashes and the interface sounds together
// must be loud enough and stay inside full scale, and the sound switch must silence all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/app_identity.h"
#include "app/game_session.h"
#include "platform/audio/loopback_device.h"
#include "platform/resources/asset_dir.h"

namespace game_mix_test {

constexpr float kFrame = 1.0f / 60;
constexpr int kSamplesPerFrame = platform::LoopbackDevice::kSampleRate / 60;

struct Heard {
  float peak = 0;
  float rms = 0;
};

// Plays `seconds` of the autoplayer's game in `mode` and listens to every frame.
Heard Listen(drift_app::GameMode mode, float seconds, bool sound_off) {
  auto device = platform::LoopbackDevice::Open();
  if (!device) return {-1, -1};
  platform::LoopbackDevice* ears = device.get();
  drift_app::GameSession g;
  g.options.headless = true;
  g.options.autoplay = true;
  g.options.seed = 4;
  g.options.mode = mode;
  g.assets = platform::FindAssetDir(DRIFT_BINARY, drift_app::GameIdentity());
  EXPECT_FALSE(g.assets.empty());
  if (!drift_app::BuildSession(g, nullptr, std::move(device))) {
    ADD_FAILURE() << g.load_error;
    return {};
  }
  // Stored before the scene's first frame, as a player's earlier choice would be.
  if (sound_off) g.prefs->SetInt("disable_audio", 1);
  Heard heard;
  double energy = 0;
  long samples = 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    g.engine->Frame(kFrame);
    for (float s : ears->Render(kSamplesPerFrame)) {
      heard.peak = std::max(heard.peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
      ++samples;
    }
  }
  heard.rms = static_cast<float>(std::sqrt(energy / std::max(samples, 1L)));
  return heard;
}

class GameMix : public ::testing::TestWithParam<drift_app::GameMode> {
 protected:
  void SetUp() override {
    if (!platform::LoopbackDevice::Open())
      GTEST_SKIP() << "this OpenAL cannot render to memory (ALC_SOFT_loopback with stereo float)";
  }
};

TEST_P(GameMix, AWholeRunIsHeardAndNeverClips) {
  // Long enough on this seed for a solo crash and two race finishes, with their panels' sounds
  // and the clicks of the restart.
  const float seconds = GetParam() == drift_app::GameMode::kSolo ? 120 : 50;
  const Heard heard = Listen(GetParam(), seconds, false);
  // A phone game's mix: about -20 dBFS on average over a run (-24 is far too quiet to hear on a
  // phone's speaker), while the loudest moments stay inside full scale.
  EXPECT_GT(20 * std::log10(heard.rms), -24) << "the game is too quiet";
  EXPECT_LE(heard.peak, 1.0f) << "the mix goes past full scale";
}

TEST_P(GameMix, TheSoundSwitchSilencesEverything) {
  const Heard heard = Listen(GetParam(), 20, true);
  EXPECT_LT(heard.peak, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameMix,
                         ::testing::Values(drift_app::GameMode::kSolo, drift_app::GameMode::kRace),
                         [](const auto& info) {
                           return info.param == drift_app::GameMode::kSolo ? "Solo" : "Race";
                         });

}  // namespace game_mix_test
