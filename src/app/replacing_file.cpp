/*
 * Writes into a temporary file in the target's own folder, so that the closing rename stays on one
 * file system and swaps the file in one step. The constructor opens, the caller writes through
 * get(), and Commit must follow, or the destructor removes the work.
 */
#include "app/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace drift_app {

namespace fs = std::filesystem;

namespace {

// A new file gets the permissions any program's new file would have.
void UsualPermissions(int fd) {
  // umask can be read only by setting it, so it is put straight back. A mask of 022 gives 0644,
  // where mkstemp made 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

ReplacingFile::ReplacingFile(fs::path path) : path_(std::move(path)) {
  std::error_code ignored;
  const fs::file_status there = fs::status(path_, ignored);
  if (fs::exists(there) && !fs::is_regular_file(there)) {
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) Failed();
    return;
  }
  std::string pattern = path_.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    Failed();
    return;
  }
  UsualPermissions(fd);
  beside_ = pattern;
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    // Recorded before close, which may change errno.
    Failed();
    ::close(fd);
  }
}

ReplacingFile::~ReplacingFile() {
  if (file_) std::fclose(file_);
  if (!beside_.empty()) ::unlink(beside_.c_str());
}

void ReplacingFile::Failed() {
  if (error_ == 0) error_ = errno ? errno : EIO;
}

bool ReplacingFile::Commit() {
  if (!file_) return false;
  std::FILE* file = std::exchange(file_, nullptr);
  if (std::fflush(file) != 0 || std::ferror(file)) Failed();
  if (std::fclose(file) != 0) Failed();
  if (error_ == 0 && !beside_.empty() && std::rename(beside_.c_str(), path_.c_str()) != 0) Failed();
  if (error_ == 0) beside_.clear();
  return error_ == 0;
}

}  // namespace drift_app
