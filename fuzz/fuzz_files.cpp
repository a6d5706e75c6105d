/*
 * The first ScratchFolder call makes the folder and later calls return the same path, so callers
 * may keep the reference; WriteFile replaces a file's whole content, and SilenceNotices swaps in a
 * log sink that drops what it gets.
 */
#include "fuzz_files.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"

namespace drift_fuzz {

namespace fs = std::filesystem;

namespace {

// Removed, with what the targets left in it, when the fuzzer exits.
class Scratch {
 public:
  Scratch() {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "drift-fuzz-XXXXXX").string();
    // mkdtemp writes a unique suffix over the six X's in place, so path_ can be taken from pattern
    // only after the call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

const fs::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SilenceNotices() {
  platform::SetLogSink([](bool, std::string_view) {});
}

}  // namespace drift_fuzz
