#pragma once
// Resource names reach the game from the preference store, so from outside: a name is trusted only
// when it is a relative path of plain names joined by single '/', which cannot climb out of a folder.
#include <string>
#include <string_view>

namespace platform {

// False for "", absolute paths, "." or ".." segments, empty segments ("a//b", "a/"), backslashes,
// and NUL or other control characters.
bool IsSafeResourceName(std::string_view name);

// The name as a message can show it on one line: control characters and bytes that are not UTF-8
// as \xNN, and a very long name cut short with its length told.
std::string PrintableName(std::string_view name);

}  // namespace platform
