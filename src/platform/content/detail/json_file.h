#pragma once
// Reads a whole JSON file, turning a syntax error into a message with its line and column.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

// Throws ContentError naming `shown_name`.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shown_name);

}  // namespace platform
