#pragma once
// A progress file that cannot be used is never deleted: it is moved aside so it can be recovered.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Renames `file`, with the journal files SQLite keeps beside it, to an unused name
// "<name>.damaged-YYYYMMDD-HHMMSS[-N]" in the same folder and returns that name.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file,
                                                          std::string& error);

}  // namespace platform
