#pragma once
// What renderers draw with during a frame: the mapping from world units and screen pixels to
// the game view, textured and flat triangle meshes, and sprite quads with the saturation look.
#include <SDL_render.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/detail/ortho_view.h"
#include "platform/render/detail/raster/scanline_fill.h"
#include "platform/render/detail/raster/software_raster.h"

namespace platform {

class Sprite;
class TextFonts;
class TextureCache;

SDL_Color ToSdlColor(Color color);

class Painter {
 public:
  // With a software target (the surface a software renderer draws on) meshes, sprites and
  // polygons are drawn into it directly rather than through SDL.
  Painter(SDL_Renderer* renderer, TextureCache& textures, TextFonts& fonts,
          SDL_Surface* software_target = nullptr);

  // The backend made a new renderer (and target) for a new output size.
  void Retarget(SDL_Renderer* renderer, SDL_Surface* software_target);

  void set_world_view(const OrthoView& view) { world_ = view; }
  const OrthoView& world_view() const { return world_; }
  float pixels_per_unit() const { return world_.pixels_per_unit(); }

  // Game-view pixels as the renderer takes them: origin top-left, y down.
  SDL_FPoint WorldToView(Vec3 world) const { return ScreenToView(world_.WorldToScreen(world)); }
  SDL_FPoint ScreenToView(Vec2 screen) const { return {screen.x, world_.screen.y - screen.y}; }

  SDL_Renderer* renderer() const { return renderer_; }
  TextFonts& fonts() const { return fonts_; }

  // Fills the whole view with an opaque colour: the frame's background.
  void FillView(Color colour);
  // Completes the frame's pixels before it is shown or read.
  void Finish();

  // Triangles given by index triples into the vertices, with the sprite's picture or, without
  // a sprite, in flat colour.
  void Mesh(const std::shared_ptr<Sprite>& sprite, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices);
  // A simple polygon in one colour, outline in view pixels; `triangles` index the outline.
  // Software renderers fill it row by row instead of triangle by triangle.
  void FlatPolygon(const std::vector<SDL_FPoint>& outline, const std::vector<int>& triangles,
                   SDL_Color color);
  // The sprite on a quad with corners in view pixels, in the order of the picture's top-left,
  // top-right, bottom-right and bottom-left; below full saturation its grey copy goes over it.
  void SpriteQuad(const std::shared_ptr<Sprite>& sprite, const std::array<SDL_FPoint, 4>& corners, Color tint,
                  float saturation = 1);

  // Scratch buffers for renderers that build meshes, kept from frame to frame.
  std::vector<SDL_Vertex>& vertices() { return vertices_; }
  std::vector<int>& indices() { return indices_; }

 private:
  SDL_Texture* Texture(const std::shared_ptr<Sprite>& sprite);
  void TexturedQuad(const std::shared_ptr<Sprite>& sprite, const std::array<SDL_FPoint, 4>& corners,
                    SDL_Color color);
  // The rasterizer set to the renderer's viewport and clip, with SDL's queued drawing done
  // first so the order holds; null without a software target.
  SoftwareRaster* Raster();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextFonts& fonts_;
  OrthoView world_;
  bool software_ = false;  // the renderer draws on the processor
  std::optional<SoftwareRaster> raster_;
  ScanlineFill scanline_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
