#pragma once
// The game's read-only resource folder (assets/resources). Names are checked before use and never
// lead outside the folder, not even through a symbolic link.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ResourceFolder {
 public:
  explicit ResourceFolder(const std::filesystem::path& root);

  // "Textures/Car/0default" -> <root>/Textures/Car/0default.png, when that file exists inside the
  // folder. Unsafe names (see IsSafeResourceName) are refused with a notice.
  std::optional<std::filesystem::path> Resolve(std::string_view resource_path,
                                               std::string_view extension = ".png") const;

  // The file `resource_path` names, as a message shows it, whether or not it is there.
  std::string Shown(std::string_view resource_path, std::string_view extension = ".png") const;

  // The names, without extension, of the files with `extension` in `folder`, in byte order (so
  // "0default" comes first). Only names that Resolve accepts are listed.
  std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension = ".png") const;

 private:
  // The real path of an existing or missing entry, when the name is safe and stays inside the root.
  std::optional<std::filesystem::path> Locate(std::string_view name, std::string_view extension) const;
  bool StaysInside(const std::filesystem::path& real, std::string_view name) const;

  std::filesystem::path root_;  // with every symbolic link resolved
};

}  // namespace platform
