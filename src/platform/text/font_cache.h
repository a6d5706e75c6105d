#pragma once
// One TTF font file opened lazily at each pixel size a label asks for.
#include <SDL_ttf.h>

#include <map>
#include <string>

namespace platform {

class FontCache {
 public:
  explicit FontCache(std::string path);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at `pixels` (clamped to a sane range), or null when the file cannot be used;
  // that is reported once per cache, naming the file.
  TTF_Font* AtSize(int pixels);

  const std::string& path() const { return path_; }

  static constexpr int kMinPixels = 1;
  static constexpr int kMaxPixels = 1024;

 private:
  std::string path_;
  bool ttf_ready_ = false;
  bool failed_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace platform
