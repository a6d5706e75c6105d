#pragma once
// The checks on what a player sends beside a code: a display name and an install id.
#include <string>
#include <string_view>

namespace drift_server {

// "" when the name may be stored, else what is wrong with it ("name: ..."): the game's own rule
// for a display name (platform/text/display_name.h).
std::string NameProblem(std::string_view name);

// "" for 32 lowercase hex digits (128 random bits), else what is wrong ("install: ...").
std::string InstallProblem(std::string_view install);

}  // namespace drift_server
