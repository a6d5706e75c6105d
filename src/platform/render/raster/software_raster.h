#pragma once
// Draws straight into an RGBA32 SDL_Surface what SDL's software renderer would draw for
// SDL_RenderGeometry and filled rectangles, without its test of every pixel in a triangle's
// bounding box and its temporary surface per blended triangle. Triangles carry a colour per
// corner and may sample a picture (an RGBA32 surface, nearest texel, modulated by the colour);
// everything blends as SDL_BLENDMODE_BLEND, so opaque pixels simply replace.
//
// A pixel is painted when its centre lies inside a shape; a centre exactly on a left or top
// edge counts as inside, on a right or bottom edge as outside, so shapes sharing an edge paint
// each pixel once. Shapes with a corner that is not a finite number are skipped, shapes with
// no area draw nothing, and nothing is written outside the view and its clip rectangle, however
// far off the corners are.
#include <SDL_rect.h>
#include <SDL_render.h>

#include <array>
#include <span>

struct SDL_Surface;

namespace platform {

class SoftwareRaster {
 public:
  // The target must be RGBA32 and outlive the rasterizer; a null one or another format draws
  // nothing. Drawing covers the whole surface until SetRegion says otherwise.
  explicit SoftwareRaster(SDL_Surface* target);

  // Like SDL's viewport and clip rectangle: positions are relative to the viewport's top-left
  // and only pixels inside it, and inside `clip` (relative to the viewport, null for none),
  // are written.
  void SetRegion(const SDL_Rect& viewport, const SDL_Rect* clip);

  // Triangles by index triples into the vertices; a null picture draws flat colour. A quad
  // given as (a, b, c, a, c, d) whose colours and picture coordinates lie on one plane, as a
  // sprite's do, is drawn in one pass down its rows. Triples with an index out of range are
  // skipped.
  void Triangles(SDL_Surface* picture, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // The quad of triangles 0-1-2 and 0-2-3.
  void Quad(SDL_Surface* picture, const std::array<SDL_Vertex, 4>& corners);
  // Rows one pixel high in one colour, as ScanlineFill gives them, relative to the viewport.
  void Spans(std::span<const SDL_FRect> spans, SDL_Color colour);

 private:
  SDL_Surface* target_;
  SDL_Point origin_{0, 0};
  SDL_Rect clip_{0, 0, 0, 0};  // in surface pixels, within the surface
};

}  // namespace platform
