#pragma once
// The ghost of a run: its code replayed headless, in a session of its own (nothing drawn, nothing
// heard, a store of its own), the player's car's pose kept after every game frame of the run. Made
// before the player's run starts; the frames it plays then cost only a lookup.
#include <optional>
#include <string>
#include <string_view>

#include "game/cars/ghost_track.h"

namespace drift_app {

// Nullopt, with `error` saying why in one line, for a code (or link) this version does not replay.
std::optional<Project::Game::GhostTrack> GhostOfCode(std::string_view code_or_link, std::string& error);

}  // namespace drift_app
