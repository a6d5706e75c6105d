#pragma once
// Recorded input: the finger's state and the frame's length for every frame, with the seed the
// run was played on. Replaying a tape on its seed plays the same run again, frame for frame.
//
// The file is text: a first line "drift-input 1 seed=N" and then one line per frame,
// "DOWN X Y DT" (DOWN 0 or 1, X and Y in screen pixels, DT in seconds).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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
  unsigned long long seed = 1;
  std::vector<TapeFrame> frames;
};

// Reads a tape; nullopt with a one-line message in `error` when the file is not one.
std::optional<Tape> ReadTape(const std::string& path, std::string& error);

// Writes what the input saw each frame as it is played.
class TapeRecorder : public platform::EngineSystem {
 public:
  TapeRecorder(const platform::Input& input, unsigned long long seed, const std::string& path);
  ~TapeRecorder() override;
  bool ok() const { return file_ != nullptr; }
  // The input has read this frame's finger in its own BeginFrame, which runs before this one.
  void BeginFrame(platform::Scene& scene) override;

 private:
  const platform::Input& input_;
  std::FILE* file_;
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
