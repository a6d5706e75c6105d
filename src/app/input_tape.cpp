#include "app/input_tape.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace drift_app {

std::optional<Tape> ReadTape(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input recording " + path;
    return std::nullopt;
  }
  Tape tape;
  std::string header;
  std::getline(in, header);
  if (std::sscanf(header.c_str(), "drift-input 1 seed=%llu", &tape.seed) != 1) {
    error = path + ": line 1: not a drift input recording";
    return std::nullopt;
  }
  std::string line;
  for (int number = 2; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    int down = 0;
    TapeFrame f;
    if (!(fields >> down >> f.sample.position.x >> f.sample.position.y >> f.dt) || (down != 0 && down != 1) ||
        !std::isfinite(f.dt) || f.dt <= 0 || f.dt > 1) {
      error = path + ": line " + std::to_string(number) + ": expected \"DOWN X Y DT\"";
      return std::nullopt;
    }
    f.sample.down = down == 1;
    tape.frames.push_back(f);
  }
  return tape;
}

TapeRecorder::TapeRecorder(const platform::Input& input, unsigned long long seed, const std::string& path)
    : input_(input), file_(std::fopen(path.c_str(), "w")) {
  if (!file_) {
    platform::LogNotice("cannot write the input recording " + path);
    return;
  }
  std::fprintf(file_, "drift-input 1 seed=%llu\n", seed);
}

TapeRecorder::~TapeRecorder() {
  if (file_) std::fclose(file_);
}

void TapeRecorder::BeginFrame(platform::Scene& scene) {
  if (!file_) return;
  const platform::PointerSample s = input_.last_sample();
  // Nine digits keep every float exactly, so a replay sees the very same numbers.
  std::fprintf(file_, "%d %.9g %.9g %.9g\n", s.down ? 1 : 0, s.position.x, s.position.y,
               scene.time().frame_delta);
}

platform::PointerSample TapePlayer::Sample(long) {
  if (done()) return {};
  return tape_.frames[next_++].sample;
}

}  // namespace drift_app
