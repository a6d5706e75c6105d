/*
 * Draws flat and textured shapes, given in view pixels, by one of two routes: straight into a
 * surface through SoftwareRaster when Retarget was given one, otherwise through SDL's renderer
 * with textures from the cache. Raster chooses the route anew for each shape and brings the raster
 * in step with the renderer's state. SpriteQuad builds on TexturedQuad, adding a grey copy for
 * reduced saturation.
 */
#include "platform/render/detail/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace platform {
namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// Whether every point lies beyond one edge of a view of that many pixels.
bool OutsideView(const std::vector<SDL_FPoint>& points, int width, int height) {
  const auto all = [&](auto beyond) { return std::all_of(points.begin(), points.end(), beyond); };
  return all([](SDL_FPoint p) { return p.x < 0; }) || all([](SDL_FPoint p) { return p.y < 0; }) ||
         all([&](SDL_FPoint p) { return p.x > static_cast<float>(width); }) ||
         all([&](SDL_FPoint p) { return p.y > static_cast<float>(height); });
}
constexpr float kFullySaturated = 0.999f;
constexpr float kFullyGrey = 0.001f;

}  // namespace

SDL_Color ToSdlColor(Color color) {
  // Clamping first keeps the rounded value within a byte; 0.5 becomes 127.5 and rounds to 128.
  const auto channel = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Painter::Painter(SDL_Renderer* renderer, TextureCache& textures, TextFonts& fonts,
                 SDL_Surface* software_target)
    : textures_(textures), fonts_(fonts) {
  Retarget(renderer, software_target);
}

void Painter::Retarget(SDL_Renderer* renderer, SDL_Surface* software_target) {
  renderer_ = renderer;
  SDL_RendererInfo info;
  // This can be true without a raster, when SDL renders in software but no surface was passed;
  // FlatPolygon has a path for that case.
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  raster_.reset();
  if (renderer_ && software_target) raster_.emplace(software_target);
}

SDL_Texture* Painter::Texture(const std::shared_ptr<Sprite>& sprite) {
  return textures_.Get(sprite);
}

SoftwareRaster* Painter::Raster() {
  if (!raster_) return nullptr;
  // SDL queues its draw commands. They must reach the surface before the raster writes to it, or
  // earlier shapes would land on top of later ones.
  SDL_RenderFlush(renderer_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  // The raster bypasses SDL, so it has to be told the viewport and clip, which may have changed
  // since the last shape.
  raster_->SetRegion(viewport, clipped ? &clip : nullptr);
  return &*raster_;
}

void Painter::FillView(Color colour) {
  const SDL_Color c = ToSdlColor(colour.WithAlpha(1));
  if (SoftwareRaster* raster = Raster()) {
    raster->Clear(c);
    return;
  }
  // Replacing gives what blending an opaque colour would.
  SDL_BlendMode blend;
  SDL_GetRenderDrawBlendMode(renderer_, &blend);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
}

void Painter::Finish() {
  if (raster_) raster_->Finish();
}

void Painter::Mesh(const std::shared_ptr<Sprite>& sprite, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  if (SoftwareRaster* raster = Raster()) {
    // A sprite whose pixels cannot be had draws nothing; passing null on would paint the shape in
    // plain colour instead. The texture route below keeps the same rule.
    SDL_Surface* picture = sprite ? sprite->surface_in(raster->picture_format()) : nullptr;
    if (!sprite || picture) raster->Triangles(picture, vertices, indices);
    return;
  }
  SDL_Texture* texture = sprite ? Texture(sprite) : nullptr;
  if (sprite && !texture) return;
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Painter::FlatPolygon(const std::vector<SDL_FPoint>& outline, const std::vector<int>& triangles,
                          SDL_Color color) {
  // Hardware takes the triangles; software rendering ignores them and fills rows computed from the
  // outline.
  if (!software_) {
    vertices_.clear();
    for (const SDL_FPoint p : outline) vertices_.push_back({p, color, {0, 0}});
    Mesh(nullptr, vertices_, triangles);
    return;
  }
  const int width = static_cast<int>(world_.screen.x), height = static_cast<int>(world_.screen.y);
  if (OutsideView(outline, width, height)) return;  // most of the track lies behind or ahead
  scanline_.Cover(outline, width, height);
  const std::vector<SDL_FRect>& spans = scanline_.spans();
  if (spans.empty()) return;
  if (SoftwareRaster* raster = Raster()) {
    raster->Spans(spans, color);
    return;
  }
  // A software renderer with no surface to draw into directly (a window's) takes the rows.
  SDL_BlendMode blend;
  SDL_GetRenderDrawBlendMode(renderer_, &blend);
  // An opaque fill has nothing to blend with: plain writes are much faster.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectsF(renderer_, spans.data(), static_cast<int>(spans.size()));
  SDL_SetRenderDrawBlendMode(renderer_, blend);
}

void Painter::TexturedQuad(const std::shared_ptr<Sprite>& sprite, const std::array<SDL_FPoint, 4>& corners,
                           SDL_Color color) {
  if (!sprite) return;
  // Texture coordinates run clockwise from the picture's top left, so the corners must be passed
  // in that order.
  constexpr std::array<SDL_FPoint, 4> kUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  std::array<SDL_Vertex, 4> quad;
  for (int i = 0; i < 4; ++i) quad[i] = {corners[i], color, kUv[i]};
  if (SoftwareRaster* raster = Raster()) {
    if (SDL_Surface* picture = sprite->surface_in(raster->picture_format())) raster->Quad(picture, quad);
  } else if (SDL_Texture* texture = Texture(sprite)) {
    SDL_RenderGeometry(renderer_, texture, quad.data(), 4, kQuadIndices.data(), 6);
  }
}

void Painter::SpriteQuad(const std::shared_ptr<Sprite>& sprite, const std::array<SDL_FPoint, 4>& corners,
                         Color tint, float saturation) {
  // Fully grey draws only the grey copy, so no colour shows through soft edges.
  if (saturation > kFullyGrey) TexturedQuad(sprite, corners, ToSdlColor(tint));
  if (saturation >= kFullySaturated) return;
  // The grey copy goes over the coloured one, so its opacity sets the mix: at saturation 0.25 an
  // opaque sprite gets grey at 0.75, leaving a quarter of the colour. The tint is greyed as well,
  // or it would colour the grey copy.
  const float grey_alpha = saturation > kFullyGrey ? tint.a * (1 - saturation) : tint.a;
  TexturedQuad(sprite->greyscale(), corners, ToSdlColor(Saturate(tint, 0).WithAlpha(grey_alpha)));
}

}  // namespace platform
