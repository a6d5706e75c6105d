#pragma once
// Resource names reach the game from the preference store, so from outside: a name is trusted only
// when it is a relative path of plain names joined by single '/', which cannot climb out of a folder.
#include <string>
#include <string_view>

namespace platform {

// False for "", absolute paths, "." or ".." segments, empty segments ("a//b", "a/"), backslashes,
// and NUL or other control characters.
bool IsSafeResourceName(std::string_view name);

// The name with control characters shown as \xNN, so a message about it stays on one line.
std::string PrintableName(std::string_view name);

}  // namespace platform
