// The display's frame rate does not change the game: phones run at 30 to 120 Hz and browsers
// vary, yet a run plays the same from 30 to 240 frames a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_identity.h"
#include "app/game_session.h"
#include "game/cars/player_behaviour.h"
#include "platform/resources/asset_dir.h"
#include "support/app/drift_process.h"

namespace test_support {
namespace {

constexpr int kRates[] = {30, 60, 120, 240};

int MedianScore(int fps) {
  std::vector<int> scores;
  for (int seed = 1; seed <= 20; ++seed) {
    DriftRun run;
    run.args = {"--headless",         "--autoplay", "--runs",           "1",
                "--seconds",          "600",        "--summary",        "--seed",
                std::to_string(seed), "--fps",      std::to_string(fps)};
    const DriftResult result = RunDrift(run);
    EXPECT_EQ(result.exit_code, 0) << result.Describe();
    if (result.out.empty()) continue;
    scores.push_back(nlohmann::json::parse(result.out.substr(0, result.out.find('\n')))["score"].get<int>());
  }
  if (scores.empty()) return 0;
  std::nth_element(scores.begin(), scores.begin() + scores.size() / 2, scores.end());
  return scores[scores.size() / 2];
}

TEST(FrameRate, TheAutoplayerScoresAlikeFrom30To240FramesASecond) {
  std::vector<int> medians;
  for (const int fps : kRates) medians.push_back(MedianScore(fps));
  const auto [low, high] = std::minmax_element(medians.begin(), medians.end());
  ASSERT_GT(*low, 0);
  EXPECT_LE(*high, *low * 1.1) << "medians at 30, 60, 120 and 240 Hz: " << medians[0] << " " << medians[1]
                               << " " << medians[2] << " " << medians[3];
}

// A player's finger by the clock on the wall: each press and release with its moment.
struct Timeline {
  struct Change {
    double at;
    platform::PointerSample sample;
  };
  std::vector<Change> changes;
};

// Plays the finger from a timeline as the devices deliver it: the changes that happened before
// the drawn frame polled them, in order and one per game frame, so a quick tap is never lost.
// With a source to follow, it writes down what the source does instead.
class TimelineFinger : public platform::InputDriver {
 public:
  TimelineFinger(Timeline& timeline, platform::InputDriver* source) : timeline_(timeline), source_(source) {}
  double display_time = 0;  // when the frame being drawn polled the devices

  platform::PointerSample Sample(long frame) override {
    if (!source_) {
      if (next_ < timeline_.changes.size() && timeline_.changes[next_].at <= display_time)
        current_ = timeline_.changes[next_++].sample;
      return current_;
    }
    const platform::PointerSample sample = source_->Sample(frame);
    if (timeline_.changes.empty() || !(timeline_.changes.back().sample == sample))
      timeline_.changes.push_back({display_time, sample});
    return sample;
  }

 private:
  Timeline& timeline_;
  platform::InputDriver* source_;
  std::size_t next_ = 0;
  platform::PointerSample current_;
};

// The run's score after `seconds` on a display of `fps`; the timeline is written down from the
// autoplayer when `record` is set, else played.
int PlayTimeline(Timeline& timeline, bool record, int fps, double seconds) {
  drift_app::GameSession g;
  g.options.headless = true;
  g.options.autoplay = record;
  g.options.seed = 7;
  g.assets = platform::FindAssetDir("drift", drift_app::GameIdentity());
  EXPECT_FALSE(g.assets.empty());
  EXPECT_TRUE(drift_app::BuildSession(g)) << g.load_error;
  if (!g.engine) return -1;
  TimelineFinger finger(timeline, record ? g.autoplayer.get() : nullptr);
  g.input.SetDriver(&finger);
  const long frames = static_cast<long>(seconds * fps);
  int score = -1;
  for (long i = 0; i < frames; ++i) {
    finger.display_time = static_cast<double>(i) / fps;
    g.engine->Advance(1.0 / fps);
    const auto* car = Project::Game::PlayerBehaviour::instance();
    if (!car) break;
    score = car->current_score();
    if (car->run_over()) break;
  }
  g.input.SetDriver(nullptr);
  return score;
}

// The autoplayer's presses and releases, each moved to the next moment that every display
// polls (a thirtieth of a second): a finger that no display sees at different times.
Timeline AsAPlayerWouldPlay(Timeline timeline) {
  for (Timeline::Change& change : timeline.changes) change.at = std::ceil(change.at * 30 - 1e-9) / 30;
  return timeline;
}

TEST(FrameRate, AFingerTimedByTheClockPassesTheSameMarkersAtEveryRate) {
  Timeline recorded;
  PlayTimeline(recorded, true, 60, 40);
  Timeline finger = AsAPlayerWouldPlay(recorded);
  const int at_60 = PlayTimeline(finger, false, 60, 40);
  ASSERT_GT(at_60, 5) << "the finger should get past the first drifts";
  for (const int fps : kRates) EXPECT_EQ(PlayTimeline(finger, false, fps, 40), at_60) << fps << " Hz";
}

}  // namespace
}  // namespace test_support
