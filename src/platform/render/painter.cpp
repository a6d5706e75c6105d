#include "platform/render/painter.h"

#include <cmath>
#include <cstdio>
#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_cache.h"

namespace platform {
namespace {

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
constexpr float kFullySaturated = 0.999f;
constexpr float kFullyGrey = 0.001f;

}  // namespace

SDL_Color ToSdlColor(Color color) {
  const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

SDL_Texture* Painter::Texture(const std::shared_ptr<Sprite>& sprite) {
  return textures_.Get(sprite);
}

void Painter::Mesh(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  { static double area = 0, tri_area = 0; static long tris = 0, calls = 0; ++calls;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) { auto& p0 = vertices[indices[i]].position; auto& p1 = vertices[indices[i+1]].position; auto& p2 = vertices[indices[i+2]].position;
      float x0 = std::max(0.f, std::min({p0.x,p1.x,p2.x})), x1 = std::min(720.f, std::max({p0.x,p1.x,p2.x})), y0 = std::max(0.f, std::min({p0.y,p1.y,p2.y})), y1 = std::min(1280.f, std::max({p0.y,p1.y,p2.y}));
      if (x1 > x0 && y1 > y0) { area += (x1-x0)*(y1-y0); ++tris; tri_area += std::abs((p1.x-p0.x)*(p2.y-p0.y)-(p2.x-p0.x)*(p1.y-p0.y))/2; } }
    if (calls % 20000 == 0) std::fprintf(stderr, "mesh calls %ld visible tris %ld bbox area/screen %.2f tri area/screen %.2f (per call avg bbox %.0f)\n", calls, tris, area / (720*1280.0), tri_area/(720*1280.0), area/calls); }
  bool opaque = !texture;
  for (const SDL_Vertex& v : vertices) opaque = opaque && v.color.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::TexturedQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, SDL_Color color) {
  constexpr std::array<SDL_FPoint, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  std::array<SDL_Vertex, 4> quad;
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], color, kUv[i]};
  SDL_RenderGeometry(renderer_, texture, quad.data(), 4, kQuadIndices.data(), 6);
}

void Painter::SpriteQuad(const std::shared_ptr<Sprite>& sprite, const std::array<SDL_FPoint, 4>& corners,
                         Color tint, float saturation) {
  // Fully grey draws only the grey copy, so no colour shows through soft edges.
  if (saturation > kFullyGrey) {
    if (SDL_Texture* colour = Texture(sprite)) TexturedQuad(colour, corners, ToSdlColor(tint));
  }
  if (saturation >= kFullySaturated) return;
  const float grey_alpha = saturation > kFullyGrey ? tint.a * (1 - saturation) : tint.a;
  if (SDL_Texture* grey = Texture(sprite->greyscale()))
    TexturedQuad(grey, corners, ToSdlColor(Saturate(tint, 0).WithAlpha(grey_alpha)));
}

}  // namespace platform
