/*
 * Keeps one texture per sprite for a renderer, uploading on first use and again when the sprite's
 * version changes. Sprites are watched, not kept alive, so Sweep has to run to release the
 * textures of those that are gone. The cache must be destroyed before its renderer, which takes
 * its textures with it.
 */
#include "platform/render/detail/texture_cache.h"

#include <SDL_render.h>

#include "platform/core/log.h"
#include "platform/render/sprite.h"

namespace platform {

TextureCache::~TextureCache() {
  for (auto& [sprite, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Sprite>& sprite) {
  if (!renderer_ || !sprite) return nullptr;
  Entry& entry = entries_[sprite.get()];
  // The key is a bare address that a new sprite may reuse; an expired owner exposes that, and also
  // marks a fresh entry. A failed upload is stored as null and not retried until the version
  // changes.
  if (entry.owner.expired() || entry.version != sprite->version()) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.owner = sprite;
    entry.version = sprite->version();
    entry.texture = Upload(*sprite);
  }
  return entry.texture;
}

SDL_Texture* TextureCache::Upload(const Sprite& sprite) {
  if (!sprite.surface()) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, sprite.surface());
  if (!texture) {
    LogNotice("cannot upload sprite " + sprite.name() + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
