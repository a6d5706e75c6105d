// The pulsing label and the line that says progress cannot be kept.
#include <gtest/gtest.h>

#include "platform/prefs/memory_pref_store.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"
#include "support/platform/notice_capture.h"
#include "support/test_engine.h"
#include "ui/menu/store_notice.h"
#include "ui/menu/text_mesh_dim.h"

namespace small_effects_test {

using platform::Node;

// --- TextMeshDim ------------------------------------------------------------------------------

TEST(PulsingLabel, OpacityFollowsTheCurveAndWrapsOnlyPastOneSecond) {
  test_support::TestEngine t;
  Node& node = t.scene().CreateNode("tap to play");
  auto& label = node.AddComponent<platform::UiText>();
  label.tint = platform::Color(0.2f, 0.4f, 0.6f, 1);
  auto& dim = node.AddComponent<Project::UI::TextMeshDim>();
  // Opacity is half the time, so every value of t shows.
  dim.anim = platform::Curve::Linear(0, 0, 2, 1);

  struct Step {
    float t;
    float alpha;
  };
  // At exactly 1 the pulse goes on; the first frame past it still belongs to it.
  const Step steps[] = {{0.25f, 0.125f}, {0.5f, 0.25f},   {0.75f, 0.375f}, {1.0f, 0.5f},
                        {1.25f, 0.625f}, {0.25f, 0.125f}, {0.5f, 0.25f}};
  for (const Step& step : steps) {
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(dim.t(), step.t);
    EXPECT_EQ(label.tint, platform::Color(0.2f, 0.4f, 0.6f, step.alpha)) << step.t;
  }
}

TEST(PulsingLabel, WithoutALabelItSaysSoAndDoesNothing) {
  test_support::NoticeCapture notices;
  test_support::TestEngine t;
  t.scene().CreateNode("empty").AddComponent<Project::UI::TextMeshDim>();
  t.Frames(3);
  EXPECT_EQ(notices.notices().size(), 1u);
}

// --- StoreNotice ------------------------------------------------------------------------------

// A store whose trouble comes and goes, as saving fails and works again.
class TroubledStore : public platform::MemoryPrefStore {
 public:
  std::string Trouble() const override { return trouble; }
  std::string trouble;
};

TEST(StoreNotice, TheLabelSaysWhatTheStoreSaysForAsLongAsItSaysIt) {
  TroubledStore prefs;
  platform::Services services;
  services.prefs = &prefs;
  test_support::TestEngine t(services);
  Node& node = t.scene().CreateNode("store notice");
  auto& label = node.AddComponent<platform::UiText>();
  node.AddComponent<Project::UI::StoreNotice>();
  for (const char* trouble : {"", "Progress not saved yet; the game keeps trying", ""}) {
    prefs.trouble = trouble;
    t.Frame();
    EXPECT_EQ(label.text, trouble);
  }
}

}  // namespace small_effects_test
