/*
 * Checks that, with no controller open, vibration requests still count up and reach the log sink
 * as debug lines.
 */
#include "platform/device/vibration.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

TEST(VibrationTest, WithoutAControllerEachVibrationIsCountedAndLoggedForDebugging) {
  std::vector<std::string> debug_lines;
  // The sink captures the local debug_lines by reference, so it has to be replaced before the test
  // returns and that vector is destroyed.
  SetLogSink([&](bool is_debug, std::string_view message) {
    if (is_debug) debug_lines.emplace_back(message);
  });
  Vibration vibration;
  SDL_Event plugged{};
  plugged.type = SDL_CONTROLLERDEVICEADDED;
  vibration.HandleSdlEvent(plugged);  // headless: controllers are never opened
  vibration.Vibrate();
  vibration.Vibrate();
  SetLogSink({});
  EXPECT_FALSE(vibration.has_controller());
  EXPECT_EQ(vibration.count(), 2);
  EXPECT_EQ(debug_lines, (std::vector<std::string>{"vibrate", "vibrate"}));
}

}  // namespace
}  // namespace platform
