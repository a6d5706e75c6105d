#include "game/support/run_requests.h"

#include <utility>

namespace Project::Game {
namespace {

// Per thread, as a scene is: replays checked side by side never see each other's requests.
thread_local std::optional<RunRequest> pending;

}  // namespace

void OpenRunCode(std::string code, bool race) {
  pending = RunRequest{std::move(code), race};
}

void LeaveOpenedRun() {
  pending = RunRequest{};
}

std::optional<RunRequest> TakeRunRequest() {
  return std::exchange(pending, std::nullopt);
}

bool RunRequested() {
  return pending.has_value();
}

}  // namespace Project::Game
