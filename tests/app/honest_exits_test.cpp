// Files the player asks for are written whole or the game says what failed and exits non-zero; a
// recording that is cut short or out of range is refused with its line, and no file makes a
// replay read without end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/app/drift_process.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

// A disk with room for `bytes` more of any file, as a nearly full disk would have.
std::function<void()> DiskRoom(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);  // a full disk fails the write; it does not end the program
    const rlimit room{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &room);
  };
}

std::string Frames(int count) {
  std::string frames;
  for (int i = 0; i < count; ++i) frames += "0 360 400 0.0166666675\n";
  return frames;
}

class HonestExits : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  // The replay of `tape` stops before playing, in one line holding `message`.
  static void ExpectRefused(const std::string& tape, const std::string& message) {
    DriftRun replay;
    replay.args = {"--replay", tape};
    const DriftResult result = RunDrift(replay);
    EXPECT_EQ(result.exit_code, 2) << result.Describe();
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
    EXPECT_NE(result.err.find(message), std::string::npos) << result.Describe();
  }

  test_support::ScratchDir dir_;
};

TEST_F(HonestExits, AScreenshotThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> in_child;
    const char* reason;
  };
  const Case cases[] = {
      {"a device that takes nothing", "/dev/full", nullptr, "No space left on device"},
      {"a disk with 4 KiB of room", Path("shot.png"), DiskRoom(4096), "File too large"},
      {"a folder that is not there", Path("none/shot.png"), nullptr, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriftRun run;
    run.args = {"--headless", "--autoplay", "--seconds", "2", "--screenshot", c.path};
    run.in_child = c.in_child;
    const DriftResult result = RunDrift(run);
    EXPECT_EQ(result.exit_code, 1) << result.Describe();
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
    EXPECT_NE(result.err.find("cannot write the screenshot " + c.path + ": " + c.reason), std::string::npos)
        << result.Describe();
    if (c.path != "/dev/full") {
      EXPECT_FALSE(fs::exists(c.path)) << "no cut-short picture is left";
    }
  }
}

// A recording takes its file's place only once it is whole: one that cannot be finished keeps
// nothing, and leaves the recording that was there.
TEST_F(HonestExits, ARecordingThatCannotBeWrittenWholeIsAFailureAndKeepsNothing) {
  const std::string tape = Path("run.tape");
  DriftRun first;
  first.args = {"--headless", "--autoplay", "--seconds", "5", "--record", tape};
  ASSERT_EQ(RunDrift(first).exit_code, 0);
  const std::string kept = ReadFileBytes(tape);

  DriftRun record;
  record.args = {"--headless", "--autoplay", "--seconds", "60", "--record", tape};
  record.in_child = DiskRoom(16 * 1024);
  const DriftResult recorded = RunDrift(record);
  EXPECT_EQ(recorded.exit_code, 1) << recorded.Describe();
  ASSERT_EQ(recorded.ErrLines().size(), 1u) << recorded.Describe();
  EXPECT_NE(recorded.err.find("cannot write the input recording " + tape +
                              ": File too large; the recording is not kept"),
            std::string::npos)
      << recorded.Describe();
  EXPECT_EQ(ReadFileBytes(tape), kept);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "nothing left beside it";

  // Into a folder that is not there nothing was recorded, let alone cut short.
  record.args.back() = Path("none/run.tape");
  record.in_child = nullptr;
  const DriftResult nowhere = RunDrift(record);
  EXPECT_EQ(nowhere.exit_code, 1) << nowhere.Describe();
  ASSERT_EQ(nowhere.ErrLines().size(), 1u) << nowhere.Describe();
  EXPECT_EQ(nowhere.ErrLines()[0], "drift: cannot write the input recording " + Path("none/run.tape") +
                                       ": No such file or directory");
}

// A replay recorded again is the same recording, byte for byte, even recorded over itself.
TEST_F(HonestExits, AReplayRecordedAgainIsTheSameRecording) {
  const std::string tape = Path("run.tape");
  DriftRun record;
  record.args = {"--headless", "--autoplay", "--seed", "4", "--seconds", "20", "--record", tape};
  ASSERT_EQ(RunDrift(record).exit_code, 0);
  const std::string recorded = ReadFileBytes(tape);
  for (const std::string& again : {Path("again.tape"), tape}) {
    SCOPED_TRACE(again);
    DriftRun replay;
    replay.args = {"--replay", tape, "--record", again};
    const DriftResult result = RunDrift(replay);
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
    EXPECT_TRUE(ReadFileBytes(again) == recorded) << "the recordings differ";
  }
}

TEST_F(HonestExits, RecordingsCutShortOrOutOfRangeAreRefusedWithTheirLine) {
  const std::string header = "drift-input 3 seed=5 version=0.1 screen=720x1280\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"only a header", header, ": line 2: cut short: the recording ends before its end line"},
      {"cut before its end line", header + Frames(100),
       ": line 102: cut short: the recording ends before its end line"},
      {"cut in the middle of a line", header + Frames(100) + "0 360 4",
       ": line 102: cut short: the recording ends in the middle of a line"},
      {"fewer frames than it says", header + Frames(100) + "end 3600\n",
       ": line 102: the recording says it holds 3600 frames, and it holds 100"},
      {"a line after its end", header + Frames(2) + "end 2\n" + Frames(1),
       ": line 5: a line after the recording's end"},
      {"a seed of -1", "drift-input 3 seed=-1 version=0.1 screen=720x1280\n" + Frames(2) + "end 2\n",
       ": line 1: the seed is not a number from 0 to 18446744073709551615"},
      {"a seed beyond 64 bits", "drift-input 1 seed=18446744073709551616\n" + Frames(2),
       ": line 1: the seed is not a number from 0 to 18446744073709551615"},
      {"a format 1 header alone", "drift-input 1 seed=5\n", ": line 2: the recording holds no frames"},
      {"a line without end", header + std::string(5 << 20, '0'), ": line 2: longer than 4194304 bytes"},
      {"a view larger than a window may be",
       "drift-input 3 seed=5 version=0.1 screen=20000x20000\n" + Frames(2) + "end 2\n",
       ": line 1: the view's size 20000x20000 is not from 100x100 to 16384x16384"},
      {"a view beyond any number",
       "drift-input 3 seed=5 version=0.1 screen=720x99999999999\n" + Frames(2) + "end 2\n",
       ": line 1: the view's size 720x99999999999 is not from 100x100 to 16384x16384"},
      {"a view too small", "drift-input 2 seed=5 version=0.1 screen=20x1280\n" + Frames(2),
       ": line 1: the view's size 20x1280 is not from 100x100 to 16384x16384"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Path("bad.tape"), c.text);
    ExpectRefused(Path("bad.tape"), Path("bad.tape") + c.message);
  }
}

// /dev/zero has no end and no line ends: the first line stops at its bound. A folder cannot be
// read at all.
TEST_F(HonestExits, AReplayOfWhatIsNoRecordingFileIsRefused) {
  ExpectRefused("/dev/zero", "/dev/zero: line 1: longer than 4194304 bytes");
  ExpectRefused(".", "cannot read the input recording .: Is a directory");
}

// Paths and values typed by the player reach the terminal escaped, so an escape sequence in one
// cannot clear the screen or retitle the window.
TEST_F(HonestExits, WhatThePlayerTypedIsPrintedEscaped) {
  const std::string escape = "\x1b[2J\x1b]0;owned\x07";
  const std::string shown = "\\x1b[2J\\x1b]0;owned\\x07";
  const std::vector<std::vector<std::string>> command_lines = {
      {"--replay", Path(escape + ".tape")},
      {"--headless", "--prefs", Path(escape + "/progress.db")},
      {"--mode", escape},
  };
  for (const auto& args : command_lines) {
    SCOPED_TRACE(args[0]);
    DriftRun run;
    run.args = args;
    const DriftResult result = RunDrift(run);
    EXPECT_EQ(result.exit_code, 2) << result.Describe();
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.Describe();
    EXPECT_NE(result.err.find(shown), std::string::npos) << result.Describe();
  }
  // So is an assets folder named in the environment; the game finds its own assets instead.
  DriftRun run;
  run.args = {"--headless", "--seconds", "0.1"};
  run.env = {{"DRIFT_ASSETS", Path(escape)}};
  const DriftResult result = RunDrift(run);
  EXPECT_EQ(result.exit_code, 0) << result.Describe();
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.Describe();
  EXPECT_NE(result.err.find("DRIFT_ASSETS (" + Path(shown) + ")"), std::string::npos) << result.Describe();
}

}  // namespace
}  // namespace test_support
