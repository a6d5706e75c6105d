#pragma once
// Recorded input: the finger's state and the frame's length for every frame, with all else the
// run depends on: the seed, the game's version, the size of the game's view and the stored
// progress it read. Replaying a tape on those plays the same run again, frame for frame.
//
// The file is text: a first line "drift-input 3 seed=N version=V screen=WxH" (and "roads=fresh" when
// each scene after the first was built on a new road drawn from the seed, or "day=YYYY-MM-DD" for
// the daily road of that day), then one line per
// frame, "DOWN X Y DT" (DOWN 0 or 1, X and Y in screen pixels, DT in seconds), and among them
// (anywhere: a replay reads them all before it starts) each stored key the run saw, with the value
// it held before the run changed it: "store KEY int N" or "store KEY string "TEXT"" (TEXT as a
// JSON string); the last line, "end FRAMES", is written as the recording closes, so a tape cut
// short is told from a whole one. "drift-input 2" is the same without the end line, and
// "drift-input 1 seed=N" a recording from before tapes held any of that.
#include <optional>
#include <string>
#include <vector>

#include "app/replacing_file.h"
#include "app/taped_store.h"
#include "game/support/daily_road.h"
#include "platform/core/vec2.h"
#include "platform/input/pointer_sample.h"
#include "platform/loop/engine_system.h"

namespace platform {
class Input;
}

namespace drift_app {

struct TapeFrame {
  platform::PointerSample sample;
  float dt = 0;
};

struct Tape {
  int format = 2;
  unsigned long long seed = 1;
  std::string version;                    // the game's version that recorded it; empty in format 1
  platform::Vec2 screen;                  // the game's view in pixels; zero in format 1
  bool fresh_roads = false;               // each scene after the first on a new road drawn from the seed
  std::optional<Project::Game::Day> day;  // the daily road's
  std::vector<StoredValue> progress;      // what the store held as the run first read it
  std::vector<TapeFrame> frames;
};

// The game's version, as tapes name it.
const char* GameVersion();

// Every line is bounded, and so is the number of frames, so no file (not even /dev/zero) makes a
// replay take memory without end.
inline constexpr std::size_t kLongestTapeLine = 4 << 20;  // a car name of a million bytes fits
inline constexpr std::size_t kMostTapeFrames = 240 * 60 * 60 * 24;

// Reads a tape; nullopt with a one-line message in `error` (naming the line) when the file is not
// one, or is cut short.
std::optional<Tape> ReadTape(const std::string& path, std::string& error);

// Writes what the input saw each frame as it is played.
class TapeRecorder : public platform::EngineSystem {
 public:
  // `store` is the session's store, whose first touches go onto the tape; `road` the header's words
  // for the road beyond the seed ("roads=fresh", "day=YYYY-MM-DD" or nothing). The recording takes
  // the place of `path` once it is whole (a replay may record over its own recording).
  TapeRecorder(const platform::Input& input, TapedStore& store, unsigned long long seed,
               platform::Vec2 screen, const std::string& path, const std::string& road = {});
  // The input has read this frame's finger in its own BeginFrame, which runs before this one.
  void BeginFrame(platform::Scene& scene) override;
  // Writes the last lines and closes the file; false when any write failed (a notice said so).
  bool Finish();

 private:
  void WriteStored(bool all);
  void Put(const std::string& line);
  void Fail();

  const platform::Input& input_;
  TapedStore& store_;
  std::string path_;
  ReplacingFile file_;
  long frames_ = 0;
  bool failed_ = false;
  bool finished_ = false;
};

// Plays a tape's fingers back; once it has run out the finger stays up.
class TapePlayer : public platform::InputDriver {
 public:
  explicit TapePlayer(const Tape& tape) : tape_(tape) {}
  platform::PointerSample Sample(long frame) override;
  bool done() const { return next_ >= tape_.frames.size(); }
  float next_dt() const { return done() ? 0 : tape_.frames[next_].dt; }

 private:
  const Tape& tape_;
  std::size_t next_ = 0;
};

}  // namespace drift_app
