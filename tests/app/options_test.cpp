/*
 * Checks how a command line becomes game settings, calling the parser in-process without starting
 * the game. Each test hands over a list of arguments and looks at the two halves of the result:
 * the options, and an error text that is empty on success. The help text is checked on its own.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using drift_app::ParseOptions;

TEST(Options, ReadsEveryOption) {
  const auto r =
      ParseOptions({"--headless", "--autoplay",   "--seed",        "42",          "--seconds",    "300",
                    "--prefs",    "p.db",         "--summary",     "--fps",       "30",           "--window",
                    "540x960",    "--fullscreen", "--scene",       "sandbox",     "--screenshot", "s.png",
                    "--mode",     "race",         "--frame-times", "--frame-log", "f.txt"});
  // Stops the test on a parse error, so the seed and seconds below are not dereferenced while
  // empty.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless && r.options.autoplay && r.options.summary && r.options.fullscreen &&
              r.options.show_frame_times);
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 300);
  EXPECT_EQ(r.options.prefs_file, "p.db");
  EXPECT_EQ(r.options.fps, 30);
  EXPECT_EQ(r.options.window_width, 540);
  EXPECT_EQ(r.options.window_height, 960);
  EXPECT_EQ(r.options.scene, "sandbox");
  EXPECT_EQ(r.options.screenshot, "s.png");
  EXPECT_EQ(r.options.frame_log, "f.txt");
  EXPECT_EQ(r.options.mode, drift_app::GameMode::kRace);
}

TEST(Options, ModeIsSoloOrRaceAndOtherwiseTheStoredOne) {
  // Without the flag the mode stays empty, so a caller can tell no choice from an explicit solo.
  EXPECT_FALSE(ParseOptions({}).options.mode.has_value());
  EXPECT_EQ(ParseOptions({"--mode", "solo"}).options.mode, drift_app::GameMode::kSolo);
  // A repeated flag is no error: the last value wins.
  EXPECT_EQ(ParseOptions({"--mode", "race", "--mode", "solo"}).options.mode, drift_app::GameMode::kSolo);
}

TEST(Options, RejectsBadCommandLinesWithOneLine) {
  // Each fragment need only appear somewhere in the error, so wording around it may change freely.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "bad value for --seed"},
      {{"--seconds", "0"}, "bad value for --seconds"},
      {{"--seconds", "nan"}, "bad value for --seconds"},
      {{"--fps", "0"}, "bad value for --fps"},
      {{"--runs", "0"}, "bad value for --runs"},
      {{"--window", "12x"}, "bad value for --window"},
      {{"--window", "50x50"}, "bad value for --window"},
      {{"--mode", "Race"}, "bad value for --mode: 'Race'"},
      {{"--mode"}, "--mode needs a value"},
      // Past 2^52 frames the simulated clock stands still: such a session would never end.
      {{"--seconds", "1.6e17"}, "--seconds 1.6e+17 is more than the clock can count at 60 frames a second"},
      {{"--fps", "1000", "--seconds", "1e13"}, "at 1000 frames a second (at most 4.5e+12)"},
  };
  for (const auto& [args, fragment] : cases) {
    const auto r = ParseOptions(args);
    // An accepted command line fails here too, since its empty error cannot hold the fragment.
    EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Options, AcceptsTheLongestSessionTheClockCanCount) {
  // 2^52 is about 4.5e15 frames. At the default 60 a second, 7e13 seconds make 4.2e15, just under
  // it; at 1000 a second, 4e12 seconds make 4e15.
  EXPECT_EQ(ParseOptions({"--seconds", "7e13"}).error, "");
  EXPECT_EQ(ParseOptions({"--seconds", "4e12", "--fps", "1000"}).error, "");
}

TEST(Options, HelpNamesEveryOption) {
  const std::string help = drift_app::HelpText();
  // This list is kept by hand: a new option is checked once its name is added.
  for (const char* o : {"--headless", "--autoplay", "--seed", "--seconds", "--fps", "--prefs", "--summary",
                        "--scene", "--screenshot", "--window", "--fullscreen", "--mode", "--runs",
                        "--frame-times", "--frame-log", "--help"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}
