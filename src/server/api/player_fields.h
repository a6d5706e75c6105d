#pragma once
// The checks on what a player sends beside a code: a display name and an install id.
#include <string>
#include <string_view>

namespace drift_server {

constexpr int kNameMaxCharacters = 16;

// "" when the name may be stored, else what is wrong with it ("name: ..."). A name is UTF-8, one
// to 16 printable characters (as the C library's Unicode tables say), not all of them spaces.
std::string NameProblem(std::string_view name);

// "" for 32 lowercase hex digits (128 random bits), else what is wrong ("install: ...").
std::string InstallProblem(std::string_view install);

}  // namespace drift_server
