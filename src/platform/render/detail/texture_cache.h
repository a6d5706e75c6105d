#pragma once
// The GPU copies of sprites for one renderer: each sprite is uploaded on first use and again
// only when its pixels change; textures of sprites that are gone are freed by Sweep.
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Sprite;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // For a new renderer: the old one is gone, and took its textures with it.
  void Retarget(SDL_Renderer* renderer) {
    entries_.clear();
    renderer_ = renderer;
  }

  // Null when there is no renderer or the sprite cannot be uploaded (reported once per sprite).
  SDL_Texture* Get(const std::shared_ptr<Sprite>& sprite);
  void Sweep();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Sprite> owner;  // tells a live sprite from a new one at a reused address
    SDL_Texture* texture = nullptr;
    unsigned version = 0;
  };
  SDL_Texture* Upload(const Sprite& sprite);

  SDL_Renderer* renderer_;
  std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace platform
