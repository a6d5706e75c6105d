#include "platform/prefs/detail/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Failed(const fs::path& path, int error_number) {
  return path.string() + ": " + std::strerror(error_number);
}

}  // namespace

bool MakePrivateDirectories(const fs::path& dir, std::string& error) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) continue;
    const int mkdir_error = errno;
    std::error_code ignored;
    // A folder already there will do, whatever mkdir says of it (EEXIST; EINVAL for the root of
    // the browser's file system).
    if (fs::is_directory(partial, ignored)) continue;
    error = Failed(partial, mkdir_error == EEXIST ? ENOTDIR : mkdir_error);
    return false;
  }
  return true;
}

bool CreatePrivateFile(const fs::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) return true;
  if (fd < 0 || ::close(fd) != 0) {
    error = Failed(file, errno);
    return false;
  }
  return true;
}

}  // namespace platform
