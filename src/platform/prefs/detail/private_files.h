#pragma once
// Progress is the player's own: its folder and file are readable by the user alone.
#include <filesystem>
#include <string>

namespace platform {

// Creates each missing folder of `dir` with mode 0700; folders that exist are left as they are.
bool MakePrivateDirectories(const std::filesystem::path& dir, std::string& error);

// Creates `file` empty with mode 0600 unless something already exists under that name.
bool CreatePrivateFile(const std::filesystem::path& file, std::string& error);

}  // namespace platform
