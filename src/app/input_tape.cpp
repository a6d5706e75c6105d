#include "app/input_tape.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace drift_app {
namespace {

bool ReadHeader(const std::string& header, Tape& tape) {
  char version[64] = {};
  int width = 0, height = 0;
  if (std::sscanf(header.c_str(), "drift-input 2 seed=%llu version=%63s screen=%dx%d", &tape.seed, version, &width,
                  &height) == 4 &&
      width > 0 && height > 0) {
    tape.version = version;
    tape.screen = {static_cast<float>(width), static_cast<float>(height)};
    return true;
  }
  tape.format = 1;
  return std::sscanf(header.c_str(), "drift-input 1 seed=%llu", &tape.seed) == 1;
}

// "store KEY int N" or "store KEY string "TEXT"", after the word "store".
bool ReadStored(std::istringstream& fields, Tape& tape) {
  std::string key, kind;
  if (!(fields >> key >> kind)) return false;
  if (kind == "int") {
    int value = 0;
    if (!(fields >> value)) return false;
    tape.progress.emplace_back(key, value);
  } else if (kind == "string") {
    std::string rest;
    std::getline(fields >> std::ws, rest);
    const nlohmann::json text = nlohmann::json::parse(rest, nullptr, false);
    if (!text.is_string()) return false;
    tape.progress.emplace_back(key, text.get<std::string>());
  } else {
    return false;
  }
  return fields.eof() || (fields >> std::ws).eof();
}

bool ReadFrame(std::istringstream& fields, Tape& tape) {
  int down = 0;
  TapeFrame f;
  if (!(fields >> down >> f.sample.position.x >> f.sample.position.y >> f.dt) || (down != 0 && down != 1) ||
      !std::isfinite(f.dt) || f.dt <= 0 || f.dt > 1)
    return false;
  f.sample.down = down == 1;
  tape.frames.push_back(f);
  return true;
}

}  // namespace

const char* GameVersion() { return DRIFT_GAME_VERSION; }

std::optional<Tape> ReadTape(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input recording " + path;
    return std::nullopt;
  }
  Tape tape;
  std::string header;
  std::getline(in, header);
  if (!ReadHeader(header, tape)) {
    error = path + ": line 1: not a drift input recording";
    return std::nullopt;
  }
  std::string line;
  for (int number = 2; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    const bool stored = tape.format >= 2 && line.starts_with("store ");
    if (stored) fields.ignore(6);
    if (!(stored ? ReadStored(fields, tape) : ReadFrame(fields, tape))) {
      error = path + ": line " + std::to_string(number) +
              (stored ? ": expected \"store KEY int N\" or \"store KEY string \\\"TEXT\\\"\""
                      : ": expected \"DOWN X Y DT\"");
      return std::nullopt;
    }
  }
  return tape;
}

TapeRecorder::TapeRecorder(const platform::Input& input, TapedStore& store, unsigned long long seed,
                           platform::Vec2 screen, const std::string& path)
    : input_(input), store_(store), file_(std::fopen(path.c_str(), "w")) {
  if (!file_) {
    platform::LogNotice("cannot write the input recording " + path);
    return;
  }
  std::fprintf(file_, "drift-input 2 seed=%llu version=%s screen=%dx%d\n", seed, GameVersion(),
               static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TapeRecorder::~TapeRecorder() {
  if (!file_) return;
  WriteStored(true);
  std::fclose(file_);
}

void TapeRecorder::WriteStored(bool all) {
  for (const auto& [key, value] : store_.TakeNoted(all)) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
      std::fprintf(file_, "store %s int %d\n", key.c_str(), *number);
    else if (const auto* text = std::get_if<std::string>(&value))
      std::fprintf(file_, "store %s string %s\n", key.c_str(), nlohmann::json(*text).dump().c_str());
  }
}

void TapeRecorder::BeginFrame(platform::Scene& scene) {
  if (!file_) return;
  // What the session has seen of the store so far, from the scene's start on.
  WriteStored(false);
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
