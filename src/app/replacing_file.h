#pragma once
// A file the program writes for the player, made beside its place and moved there only once it is
// written whole: a write that fails half way never leaves a broken file behind, nor destroys the
// file that was there (a replay recorded over its own recording). A device (/dev/stdout) has no
// place beside it and is written directly.
#include <cstdio>
#include <filesystem>

namespace drift_app {

class ReplacingFile {
 public:
  // Opens the file to write; get() is null when it cannot be, with error() saying why.
  explicit ReplacingFile(std::filesystem::path path);
  // A file never committed is removed; the place keeps what it held.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  std::FILE* get() const { return file_; }
  // Writes out, closes and puts the file in its place; false, with error(), when any of it failed.
  bool Commit();
  // The errno of the first failure, 0 while there was none.
  int error() const { return error_; }
  // Whether a failed write leaves the place as it was (false for a device, written directly).
  bool keeps_place() const { return !beside_.empty(); }

 private:
  void Failed();

  std::filesystem::path path_;
  std::filesystem::path beside_;  // where it is written until it is whole; empty for a device
  std::FILE* file_ = nullptr;
  int error_ = 0;
};

}  // namespace drift_app
