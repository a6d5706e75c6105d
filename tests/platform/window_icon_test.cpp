// The window's icon from a PNG file: the game's own picture is taken, a copy without it opens its
// window quietly, and a damaged file is named. SDL's offscreen video driver needs no display.
#include "platform/render/detail/window_icon.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/window_backend.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scoped_env.h"
#include "support/platform/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The tests read the picture from the source tree's assets, and the damaged-file test cuts its
// short copy from these same bytes.
const fs::path kGameIcon = fs::path(DRIFT_SOURCE_ASSET_DIR) / "icons" / "drift-hook-192.png";

class WindowIcon : public testing::Test {
 protected:
  // With no window every test would fail for want of video, so the fixture skips instead, giving
  // the first notice the failed Open left.
  void SetUp() override {
    window_ = Open(kGameIcon);
    if (!window_) GTEST_SKIP() << "no offscreen video here: " << notices_.notices().front();
    // Cleared so that a test sees only the notices of its own calls.
    notices_.Clear();
  }

  std::unique_ptr<WindowBackend> Open(const fs::path& icon) {
    return WindowBackend::Open("Drift Hook", {}, icon);
  }

  // Members go in reverse order, so the window is destroyed while the driver setting is still in
  // place.
  test_support::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
  test_support::NoticeCapture notices_;
  test_support::ScratchDir scratch_;
  std::unique_ptr<WindowBackend> window_;
};

TEST_F(WindowIcon, TheGamesPictureBecomesTheIconWithoutANotice) {
  EXPECT_TRUE(SetWindowIconFromFile(window_->window(), kGameIcon));
  EXPECT_TRUE(notices_.notices().empty()) << notices_.notices().front();
}

TEST_F(WindowIcon, WithoutTheFileTheWindowOpensQuietlyWithNone) {
  // One path is empty, the other names a file in a scratch directory where nothing was written.
  for (const fs::path& icon : {fs::path(), scratch_.path() / "icons" / "drift-hook-192.png"}) {
    EXPECT_FALSE(SetWindowIconFromFile(window_->window(), icon)) << icon;
    EXPECT_NE(Open(icon), nullptr) << icon;
  }
  EXPECT_TRUE(notices_.notices().empty()) << notices_.notices().front();
}

TEST_F(WindowIcon, ADamagedFileIsNamedAndTheWindowStillOpens) {
  const std::string not_a_picture = "not a picture";
  // The first 100 bytes begin as the real file does and then stop, unlike the text, which is wrong
  // from its first byte.
  const std::string cut_short = test_support::ReadFileBytes(kGameIcon).substr(0, 100);
  for (const std::string& bytes : {not_a_picture, cut_short}) {
    const fs::path icon = scratch_.path() / "drift-hook-192.png";
    test_support::WriteFileBytes(icon, bytes);
    notices_.Clear();
    EXPECT_FALSE(SetWindowIconFromFile(window_->window(), icon));
    EXPECT_NE(Open(icon), nullptr);
    // Two calls, two notices: the direct one and the one inside Open. ASSERT stops here on a wrong
    // count, since the next line indexes the list.
    ASSERT_EQ(notices_.notices().size(), 2u) << "one for each try";
    EXPECT_NE(notices_.notices()[0].find(icon.string()), std::string::npos) << notices_.notices()[0];
  }
}

}  // namespace
}  // namespace platform
