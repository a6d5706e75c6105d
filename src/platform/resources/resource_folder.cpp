/*
 * Turns resource names into real paths under one root and lists the names a folder offers. A name
 * is checked as text first, then its path is resolved the same way as the root was, so the two can
 * be compared part by part. Lookups and listings share these checks, and a refusal comes back as
 * an empty result rather than an exception.
 */
#include "platform/resources/resource_folder.h"

#include <algorithm>

#include "platform/core/capabilities.h"
#include "platform/core/log.h"
#include "platform/resources/resource_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Where links may lead anywhere, each part of the path is followed (a walk the browser's file
// system, which holds none, would spend much of the start on).
fs::path RealPath(const fs::path& path) {
  std::error_code error;
  if (!PlatformOffers(Capability::kLinksInFiles)) return fs::absolute(path, error).lexically_normal();
  fs::path real = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path, error).lexically_normal() : real;
}

}  // namespace

ResourceFolder::ResourceFolder(const fs::path& root) : root_(RealPath(root)) {}

bool ResourceFolder::StaysInside(const fs::path& real, std::string_view name) const {
  // The comparison goes by whole path parts: under a root of /a/res, /a/res/x.png gives "x.png"
  // and stays, while /a/res2/x.png gives "../res2/x.png" and is refused. An empty result means the
  // two paths have no relation.
  const fs::path relative = real.lexically_relative(root_);
  if (!relative.empty() && *relative.begin() != "..") return true;
  LogNotice("resource \"" + PrintableName(name) + "\" leads outside the resource folder " +
            PrintableName(root_.string()) + "; ignoring it");
  return false;
}

std::optional<fs::path> ResourceFolder::Locate(std::string_view name, std::string_view extension) const {
  if (!IsSafeResourceName(name)) {
    LogNotice("ignoring resource name \"" + PrintableName(name) +
              "\": only plain names joined by single '/' are allowed");
    return std::nullopt;
  }
  // The extension is appended, not swapped in, so a name with a dot in it keeps its whole text:
  // "a.b" becomes "a.b.png".
  const fs::path real = RealPath(root_ / (std::string(name) + std::string(extension)));
  if (!StaysInside(real, name)) return std::nullopt;
  return real;
}

std::optional<fs::path> ResourceFolder::Resolve(std::string_view resource_path,
                                                std::string_view extension) const {
  auto file = Locate(resource_path, extension);
  std::error_code error;
  if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
  return file;
}

std::string ResourceFolder::Shown(std::string_view resource_path, std::string_view extension) const {
  return PrintableName((root_ / (std::string(resource_path) + std::string(extension))).string());
}

std::vector<std::string> ResourceFolder::ListFolder(std::string_view folder,
                                                    std::string_view extension) const {
  std::vector<std::string> names;
  const auto dir = Locate(folder, "");
  if (!dir) return names;
  std::error_code error;
  // A missing or unreadable folder ends the loop at once, and an error midway keeps the names
  // found so far.
  for (auto entry = fs::directory_iterator(*dir, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string file_name = entry->path().filename().string();
    // A file called just ".png" is skipped, as its stem would be empty; "0default.png" is 12
    // bytes, less 4 leaves "0default".
    if (file_name.size() <= extension.size() || !file_name.ends_with(extension)) continue;
    std::string stem = file_name.substr(0, file_name.size() - extension.size());
    // Each entry is resolved on its own, since a link inside a good folder can still lead out of
    // it.
    const fs::path real = RealPath(entry->path());
    std::error_code ignored;
    if (!IsSafeResourceName(stem) || !StaysInside(real, std::string(folder) + "/" + stem) ||
        !fs::is_regular_file(real, ignored)) {
      continue;
    }
    names.push_back(std::move(stem));
  }
  // Directory iteration has no set order, so sorting makes the list the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
