#pragma once
// What the fuzz targets share: a private scratch folder for the files they feed the game, and
// quiet notices (a fuzzer runs millions of bad inputs, each of which the game reports).
#include <filesystem>
#include <string_view>

namespace drift_fuzz {

// Created once per process, under /dev/shm when there is one (faster than a disk).
const std::filesystem::path& ScratchFolder();

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

void SilenceNotices();

}  // namespace drift_fuzz
