/*
 * Opens one font file at each pixel size on demand and keeps the fonts until the cache is
 * destroyed. A failed library start or open sets failed_, after which AtSize returns null without
 * trying again.
 */
#include "platform/text/font_cache.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/text/font_library.h"

namespace platform {

// SDL_ttf counts TTF_Init calls, so each cache holds one and releases it after closing its fonts.
FontCache::FontCache(std::string path) : path_(std::move(path)) {
  const auto library = LockFontLibrary();
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) {
    LogNotice("text cannot be drawn, the font library did not start: " + std::string(TTF_GetError()));
    failed_ = true;
  }
}

FontCache::~FontCache() {
  const auto library = LockFontLibrary();
  for (auto& [pixels, font] : fonts_) TTF_CloseFont(font);
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* FontCache::AtSize(int pixels) {
  if (failed_) return nullptr;
  // Clamped before the lookup, so sizes 0 and -5 share the entry for 1.
  pixels = Clamp(pixels, kMinPixels, kMaxPixels);
  if (auto found = fonts_.find(pixels); found != fonts_.end()) return found->second;
  TTF_Font* font = nullptr;
  {
    // The lock covers the opening alone; fonts_ is unguarded, so a cache must stay on one thread.
    const auto library = LockFontLibrary();
    font = TTF_OpenFont(path_.c_str(), pixels);
  }
  if (!font) {
    LogNotice("cannot open font " + path_ + ": " + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  fonts_.emplace(pixels, font);
  return font;
}

}  // namespace platform
