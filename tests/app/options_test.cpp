/*
 * Feeds argument lists straight to the command line parser and checks the two things it returns,
 * the options and an error text. An accepted line leaves the error empty and its values in the
 * options; a refused one is known by a fragment of its message. The refusals cover malformed
 * values, options that cannot go together and sessions too long for the clock. No game is started
 * and the tests share no state, so each case stands alone.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using drift_app::ParseOptions;

TEST(Options, ReadsEveryOption) {
  // Switches such as --headless stand alone, while the others take the next argument as their
  // value. Mixing both kinds in one line shows that no option swallows its neighbour.
  const auto r =
      ParseOptions({"--headless", "--autoplay",   "--seed",        "42",          "--seconds",    "300",
                    "--prefs",    "p.db",         "--summary",     "--fps",       "30",           "--window",
                    "540x960",    "--fullscreen", "--scene",       "sandbox",     "--screenshot", "s.png",
                    "--mode",     "race",         "--frame-times", "--frame-log", "f.txt"});
  // Must stop the test on a refusal, because the seed and the seconds are dereferenced below and
  // would then be empty.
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
  EXPECT_EQ(ParseOptions({"--server", "https://scores.example/drift"}).options.server,
            "https://scores.example/drift");
}

TEST(Options, ModeIsSoloOrRaceAndOtherwiseTheStoredOne) {
  EXPECT_FALSE(ParseOptions({}).options.mode.has_value());
  EXPECT_EQ(ParseOptions({"--mode", "solo"}).options.mode, drift_app::GameMode::kSolo);
  // Repeating an option is no error: the last value wins, so race followed by solo gives solo.
  EXPECT_EQ(ParseOptions({"--mode", "race", "--mode", "solo"}).options.mode, drift_app::GameMode::kSolo);
}

TEST(Options, RejectsBadCommandLinesWithOneLine) {
  // Each case pairs a command line with a piece of the expected message, so the wording around
  // that piece may change freely. The conflict cases pass well-formed values, which leaves the
  // combination as the reason for refusal.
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
      // The daily road: a real date from Day 1 on, solo, on the day's own road.
      {{"--daily", "2027-02-30"}, "bad value for --daily: '2027-02-30'"},
      {{"--daily", "2026-12-31"}, "from 2027-01-01, the first daily road"},
      {{"--daily", "27-1-1"}, "bad value for --daily"},
      {{"--daily", "--seed", "3"}, "--daily plays the day's road and takes no --seed"},
      {{"--mode", "race", "--daily"}, "the daily road is played solo"},
      // A run's code holds its road and progress: nothing may choose others.
      {{"--verify", "AQ", "--prefs", "p.db"}, "--verify plays the run its code holds"},
      {{"--watch", "AQ", "--autoplay"}, "--watch plays the run its code holds"},
      {{"--verify"}, "--verify needs a value"},
      {{"--verify", "AQ", "--watch", "AQ"}, "choose one"},
      {{"--race", "AQ", "--watch", "AQ"}, "choose one"},
      {{"--race", "AQ", "--daily"}, "--race plays solo on the road its code holds"},
      {{"--race", "AQ", "--mode", "race"}, "--race plays solo on the road its code holds"},
      {{"--human-like"}, "it needs --autoplay"},
      // The score service's address is a plain URL, never a command or a path.
      {{"--server"}, "--server needs a value"},
      {{"--server", "ftp://scores.example"}, "bad value for --server"},
      {{"--server", "http://scores.example/$(rm -rf ~)"}, "bad value for --server"},
      {{"--server", "http://a b"}, "bad value for --server"},
      {{"--watch", "AQ", "--server", "http://127.0.0.1:8081"}, "--watch plays the run its code holds"},
  };
  for (const auto& [args, fragment] : cases) {
    const auto r = ParseOptions(args);
    EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
    // A line break would split the message over several terminal lines.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Options, DailyTakesADateOrToday) {
  EXPECT_EQ(ParseOptions({"--daily", "2027-02-03", "--summary"}).options.daily,
            Project::Game::ParseDay("2027-02-03"));
  // The date is optional: the argument after --daily is another option here, so it is not read as
  // a date, and the day falls back to today. The summary flag proves that --summary was still
  // parsed.
  const auto today = ParseOptions({"--daily", "--summary"});
  EXPECT_TRUE(today.options.summary);
  EXPECT_EQ(today.options.daily, Project::Game::Today());
}

TEST(Options, AcceptsTheLongestSessionTheClockCanCount) {
  // At the default 60 frames a second this is 7e13 * 60 = 4.2e15 frames, just under 2^52, about
  // 4.5e15.
  EXPECT_EQ(ParseOptions({"--seconds", "7e13"}).error, "");
  // A higher rate shortens the longest session: 4e12 * 1000 = 4e15 frames still fits.
  EXPECT_EQ(ParseOptions({"--seconds", "4e12", "--fps", "1000"}).error, "");
}

TEST(Options, HelpNamesEveryOption) {
  // The names are looked for as plain text anywhere in the help. The list is kept by hand, so a
  // new option is checked only once it is added here.
  const std::string help = drift_app::HelpText();
  for (const char* o :
       {"--headless",   "--autoplay",    "--seed",       "--seconds", "--fps",        "--prefs",
        "--summary",    "--scene",       "--screenshot", "--window",  "--fullscreen", "--mode",
        "--runs",       "--frame-times", "--frame-log",  "--daily",   "--verify",     "--watch",
        "--human-like", "--server",      "--help"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}
