#pragma once
// Draws straight into an SDL_Surface what SDL's software renderer would draw for
// SDL_RenderGeometry and filled rectangles, without its test of every pixel in a triangle's
// bounding box and its temporary surface per blended triangle. Triangles carry a colour per
// corner and may sample a picture (nearest texel, modulated by the colour); everything blends as
// SDL_BLENDMODE_BLEND, so opaque pixels simply replace. The target is RGBA32 or a window's
// blue-first format (pixel_order.h), and pictures come in the target's order.
//
// A frame's background and the flat rows drawn straight over it (the road) are gathered and
// written together, each pixel once (flat_rows.h), when anything else is drawn or the frame is
// finished.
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

#include "platform/render/detail/raster/flat_rows.h"
#include "platform/render/detail/raster/pixel_order.h"

struct SDL_Surface;

namespace platform {

class SoftwareRaster {
 public:
  // The target must outlive the rasterizer; a null one or one of another format draws nothing.
  // Drawing covers the whole surface until SetRegion says otherwise.
  explicit SoftwareRaster(SDL_Surface* target);

  // The format pictures must come in (RGBA32 or BGRA32, as the target's bytes lie).
  Uint32 picture_format() const;
  raster::PixelOrder order() const { return order_; }

  // Like SDL's viewport and clip rectangle: positions are relative to the viewport's top-left
  // and only pixels inside it, and inside `clip` (relative to the viewport, null for none),
  // are written.
  void SetRegion(const SDL_Rect& viewport, const SDL_Rect* clip);

  // Fills the region with an opaque colour, written with the flat rows that follow it.
  void Clear(SDL_Color colour);
  // Writes whatever is still gathered; a frame is complete after it.
  void Finish();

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
  bool PictureFits(const SDL_Surface* picture) const;

  SDL_Surface* target_;
  raster::PixelOrder order_ = raster::PixelOrder::kRedFirst;
  SDL_Point origin_{0, 0};
  SDL_Rect clip_{0, 0, 0, 0};  // in surface pixels, within the surface
  raster::FlatRows flat_;
};

}  // namespace platform
