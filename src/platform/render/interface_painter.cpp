/*
 * Walks each canvas's nodes depth first and paints a node's images and texts before its children,
 * so children lie on top. Rectangles stay in screen pixels, y up, until the painter turns their
 * corners into view points. The clip of the enclosing scroll views travels down the recursion as a
 * value. Each text keeps its rasterised picture between frames in a map keyed by the component's
 * address, which Sweep empties of dead texts. While recording is on, the visible part of each text
 * and control is also noted in a list that every Draw starts afresh.
 */
#include "platform/render/detail/interface_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/detail/painter.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

constexpr int kArcSegments = 8;         // per rounded corner
constexpr float kShadowOffset = 0.06f;  // of the font's pixel size
constexpr float kShadowOpacity = 0.5f;
// A text's backdrop reaches this far past its glyphs, and rounds its corners by this much, in
// the font's size.
constexpr float kBackdropAcross = 0.45f;
constexpr float kBackdropDown = 0.3f;
constexpr float kBackdropCorner = 0.3f;

// A disabled component counts as absent, so callers need one null test for both cases.
template <class T>
const T* Live(const Node& node) {
  const T* component = node.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

// Rectangles that do not meet give a zero width or height, never a negative one: spans 0 to 10 and
// 20 to 30 give x 20 and width max(0, 10 − 20) = 0. Callers test for that to skip drawing.
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
  return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

void ApplyClip(const Painter& painter, std::optional<ScreenRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(painter.renderer(), nullptr);
    return;
  }
  // View pixels run downwards, so the top left corner is the clip's y plus its height. Near edges
  // round down and far edges up, so partly covered pixels stay visible: x 10.4 with width 5.2
  // becomes 10 to 16.
  const SDL_FPoint top_left = painter.ScreenToView({clip->x, clip->y + clip->h});
  const int x = static_cast<int>(std::floor(top_left.x)), y = static_cast<int>(std::floor(top_left.y));
  const SDL_Rect rect{x, y, static_cast<int>(std::ceil(top_left.x + clip->w)) - x,
                      static_cast<int>(std::ceil(top_left.y + clip->h)) - y};
  SDL_RenderSetClipRect(painter.renderer(), &rect);
}

// Clockwise from the top left, the order in which Painter::TexturedQuad hands out its texture
// coordinates; another order would turn or mirror pictures.
std::array<SDL_FPoint, 4> Corners(const Painter& painter, ScreenRect r) {
  return {painter.ScreenToView({r.x, r.y + r.h}), painter.ScreenToView({r.x + r.w, r.y + r.h}),
          painter.ScreenToView({r.x + r.w, r.y}), painter.ScreenToView({r.x, r.y})};
}

// The rectangle's corners turned by the node's own turn about the rectangle's centre: pictures
// follow rotation tracks such as a counter's icon wobbling.
std::array<SDL_FPoint, 4> TurnedCorners(const Painter& painter, ScreenRect r, const Node& node) {
  // The turn's cosine and sine are read from where the x axis lands on the screen. Dividing by its
  // length there keeps the picture's size when the node also tilts out of the screen plane.
  const Vec3 x_axis = node.rotation().Rotate({1, 0, 0});
  const float length = std::hypot(x_axis.x, x_axis.y);
  if (length <= 0 || std::abs(x_axis.y) <= 1e-6f * length) return Corners(painter, r);
  const float cos = x_axis.x / length, sin = x_axis.y / length;
  const Vec2 centre = r.center();
  std::array<SDL_FPoint, 4> corners;
  const Vec2 from_centre[4] = {
      {-r.w / 2, r.h / 2}, {r.w / 2, r.h / 2}, {r.w / 2, -r.h / 2}, {-r.w / 2, -r.h / 2}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = from_centre[i];
    corners[i] = painter.ScreenToView(centre + Vec2{d.x * cos - d.y * sin, d.x * sin + d.y * cos});
  }
  return corners;
}

// The node's name after its ancestors', from the top of its canvas.
std::string PathOf(const Node& node) {
  std::string path = node.name();
  for (const Node* at = node.parent(); at; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

// The part of a text's picture its glyphs cover, in shares of the picture, y up: a picture is
// as wide as its label's box and as tall as its lines.
ScreenRect InkShare(const Sprite& picture) {
  const SDL_Surface* surface = picture.surface();
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->w <= 0 || surface->h <= 0)
    return {0, 0, 1, 1};
  // The bounds start inside out, so the first covered pixel sets all four, and a right edge still
  // at −1 means that no pixel was covered.
  int left = surface->w, right = -1, top = surface->h, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[4 * x + 3] == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  // Rows count from the top but the share counts from the bottom, and the last row and column are
  // inclusive. With 10 rows and ink in rows 2 to 5, y is (10 − 1 − 5) / 10 = 0.4 and the height is
  // 4 / 10 = 0.4.
  return {left / w, (h - 1 - bottom) / h, (right + 1 - left) / w, (bottom + 1 - top) / h};
}

ScreenRect Within(ScreenRect outer, ScreenRect share) {
  return {outer.x + share.x * outer.w, outer.y + share.y * outer.h, share.w * outer.w, share.h * outer.h};
}

// The largest rectangle of the sprite's shape centred in `rect`.
ScreenRect FitAspect(ScreenRect rect, const Sprite& sprite) {
  if (sprite.pixel_width() <= 0 || sprite.pixel_height() <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
  const float aspect = static_cast<float>(sprite.pixel_width()) / sprite.pixel_height();
  // The width is limited by the box or by what its height allows. A 200 by 100 sprite in a 100 by
  // 100 box has aspect 2, so w = min(100, 200) = 100, h = 50, and it sits 25 above the bottom.
  const float w = std::min(rect.w, rect.h * aspect), h = w / aspect;
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

}  // namespace

void InterfacePainter::Draw(Painter& painter, const std::vector<Canvas*>& canvases,
                            std::optional<ScreenRect> focus) {
  drawn_.clear();
  for (const Canvas* canvas : canvases) DrawNode(painter, canvas->node(), std::nullopt);
  // The focus frame lies outside its control and must not be cut by a clip left over from the
  // canvases.
  ApplyClip(painter, std::nullopt);
  if (focus) FocusFrame(painter, *focus);
}

// A gold frame just outside the control, as thick as a twentieth of its height.
void InterfacePainter::FocusFrame(Painter& painter, ScreenRect r) {
  const Color gold{1.0f, 0.82f, 0.25f, 1};
  // The gap equals the thickness, so a control 100 high gets strips of 5 whose outer edge is 10
  // away from it. The strips overlap at the corners, which does not show because the gold is
  // opaque.
  const float t = std::max(3.0f, r.h / 20), gap = t;
  const ScreenRect outer{r.x - gap - t, r.y - gap - t, r.w + 2 * (gap + t), r.h + 2 * (gap + t)};
  Rectangle(painter, {outer.x, outer.y, outer.w, t}, 0, gold);
  Rectangle(painter, {outer.x, outer.y + outer.h - t, outer.w, t}, 0, gold);
  Rectangle(painter, {outer.x, outer.y, t, outer.h}, 0, gold);
  Rectangle(painter, {outer.x + outer.w - t, outer.y, t, outer.h}, 0, gold);
}

void InterfacePainter::DrawNode(Painter& painter, const Node& node, std::optional<ScreenRect> clip) {
  // An inactive node hides its whole subtree, whereas one without a live RectTransform only draws
  // nothing itself and its children are still visited.
  if (!node.active()) return;
  const RectTransform* rect = Live<RectTransform>(node);
  if (rect) {
    const ScreenRect area = rect->screen_rect();
    // Screen pixels per interface unit, used for font sizes and corner radii; the absolute value
    // keeps it from going negative on a mirrored node.
    const float scale = std::abs(node.lossy_scale().y);
    if (recording_ && Live<Selectable>(node)) Record(DrawnBox::Kind::kControl, node, area, clip);
    for (const auto& component : node.components()) {
      if (!component->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get()))
        DrawImage(painter, *image, area, scale, clip);
      else if (const auto* text = dynamic_cast<const UiText*>(component.get()))
        DrawText(painter, *text, area, scale, clip);
    }
    if (Live<ScrollView>(node)) {
      // The view's own images and texts were drawn above under the outer clip; only its children
      // are held to its area. A view inside another shows just the overlap, and an empty overlap
      // skips the children altogether.
      clip = clip ? Intersect(*clip, area) : area;
      if (clip->w <= 0 || clip->h <= 0) return;
      ApplyClip(painter, clip);
    }
  }
  for (const Node* child : node.children()) {
    if (Live<Canvas>(*child)) continue;  // a canvas inside a canvas is a layer of its own
    DrawNode(painter, *child, clip);
  }
  if (rect && Live<ScrollView>(node)) ApplyClip(painter, std::nullopt);
}

void InterfacePainter::DrawImage(Painter& painter, const Image& image, ScreenRect rect, float scale,
                                 std::optional<ScreenRect> clip) {
  const Color color = image.drawn_color();
  const float fill = Clamp01(image.fill_amount);
  if (color.a <= 0 || fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
  // This comes before the fill is measured, so a fill of one half shows half of the fitted picture
  // and not half of the box.
  if (image.sprite && image.preserve_aspect) rect = FitAspect(rect, *image.sprite);
  // A part fill shows the left of the full picture, so the clip cuts it rather than squeezing it.
  const bool part = fill < 1;
  if (part) {
    const ScreenRect filled{rect.x, rect.y, rect.w * fill, rect.h};
    ApplyClip(painter, clip ? Intersect(*clip, filled) : filled);
  }
  // Only pictures follow the node's turn; a plain rectangle stays upright. Its corner radius is in
  // interface units, hence the scale.
  if (image.sprite)
    painter.SpriteQuad(image.sprite, TurnedCorners(painter, rect, image.node()), color);
  else
    Rectangle(painter, rect, image.corner_radius * scale, color);
  if (part) ApplyClip(painter, clip);
}

void InterfacePainter::Rectangle(Painter& painter, ScreenRect r, float radius, Color color) {
  const SDL_Color colour = ToSdlColor(color);
  // These buffers belong to the painter and are reused from shape to shape to save allocations, so
  // their contents last only until the next shape is built.
  auto& vertices = painter.vertices();
  auto& indices = painter.indices();
  vertices.clear();
  indices.clear();
  // Larger radii would make the arcs overlap: a 40 by 20 rectangle asked for 15 gets 10, and its
  // short ends become half circles. Below half a pixel the rounding would not show, so four
  // corners do.
  radius = std::min({radius, r.w / 2, r.h / 2});
  if (radius < 0.5f) {
    for (const SDL_FPoint corner : Corners(painter, r)) vertices.push_back({corner, colour, {0, 0}});
    indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
    painter.Mesh(nullptr, vertices, indices);
    return;
  }
  // A fan from the centre round four quarter circles, counter-clockwise from the bottom right.
  vertices.push_back({painter.ScreenToView(r.center()), colour, {0, 0}});
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                           {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kArcSegments; ++step) {
      // Corner 0 sweeps from −90 to 0 degrees, corner 1 from 0 to 90, and so on, each about its
      // own centre. The straight sides arise between the last point of one arc and the first of
      // the next.
      const float angle = (corner - 1 + static_cast<float>(step) / kArcSegments) * (kPi / 2);
      const Vec2 p = centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius;
      vertices.push_back({painter.ScreenToView(p), colour, {0, 0}});
    }
  }
  // Vertex 0 is the centre. Four arcs of nine points make a rim of 36, and the remainder closes
  // the fan: the last triangle is 0, 36, 1.
  const int rim = static_cast<int>(vertices.size()) - 1;
  for (int i = 0; i < rim; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
  painter.Mesh(nullptr, vertices, indices);
}

void InterfacePainter::DrawText(Painter& painter, const UiText& text, ScreenRect rect, float scale,
                                std::optional<ScreenRect> clip) {
  if (text.text.empty() || text.tint.a <= 0 || scale <= 0) return;
  TextEntry& entry = texts_[&text];
  // Either the entry was just made or its text has died and a new one took the same address.
  // Starting over keeps the dead text's picture from being shown for the new one.
  if (entry.alive.expired()) {
    entry = TextEntry{};
    entry.alive = text.lifetime();
  }
  // Layout works in interface units while glyphs are rasterised at the screen's scale, so the box
  // width is divided back: 300 pixels at scale 1.5 are 200 units.
  const TextLook look{.font_size = text.font_size,
                      .pixels_per_unit = scale,
                      .color = text.tint,
                      .align = text.align,
                      .box_width = rect.w / scale,
                      .bold = text.bold};
  const std::shared_ptr<Sprite>& picture =
      entry.raster.Update(painter.fonts(), text.text, look, text.inline_sprites);
  if (!picture) return;
  const Vec2 size = picture->bounds_size() * scale;
  float x = rect.x;
  if (text.align == TextAlign::kCenter) x += (rect.w - size.x) / 2;
  if (text.align == TextAlign::kRight) x += rect.w - size.x;
  // Zero puts the text at the bottom of its box, one at the top, since y runs up.
  const float y = rect.y + (rect.h - size.y) * Clamp01(text.vertical_align);
  // Whole pixels keep the glyphs as sharp as they were drawn.
  const ScreenRect placed{std::round(x), std::round(y), size.x, size.y};
  // Finding the ink reads every pixel, so it is done once per picture. The entry holds on to the
  // picture it measured, so a new one cannot turn up at the same address and pass for it.
  if (entry.inked != picture) {
    entry.inked = picture;
    entry.ink = InkShare(*picture);
  }
  const ScreenRect ink = Within(placed, entry.ink);
  if (text.backdrop.a > 0) Backdrop(painter, text, ink, scale);
  if (text.shadow) {
    // At least one whole pixel, so small text keeps a visible shadow; a 30 pixel font gives 1.8,
    // rounded to 2. Subtracting it from y moves the shadow down.
    const float offset = std::max(1.0f, std::round(text.font_size * scale * kShadowOffset));
    painter.SpriteQuad(picture, Corners(painter, {placed.x + offset, placed.y - offset, size.x, size.y}),
                       Color::Black().WithAlpha(kShadowOpacity * text.tint.a));
  }
  // The look already gave the glyphs their colour, so white leaves it unchanged here.
  painter.SpriteQuad(picture, Corners(painter, placed), Color::White().WithAlpha(text.tint.a));
  if (recording_) Record(DrawnBox::Kind::kText, text.node(), ink, clip, &text);
}

// Round corners a little, so the plate reads as a tag and not as a bar across the view.
void InterfacePainter::Backdrop(Painter& painter, const UiText& text, ScreenRect ink, float scale) {
  // At font size 20 and scale 2 this is 40 pixels, so the plate reaches 18 past the ink on either
  // side and 12 above and below. Its opacity follows the text's, so both fade together.
  const float em = text.font_size * scale;
  const float across = kBackdropAcross * em, down = kBackdropDown * em;
  Rectangle(painter, {ink.x - across, ink.y - down, ink.w + 2 * across, ink.h + 2 * down},
            kBackdropCorner * em, text.backdrop.WithAlpha(text.backdrop.a * text.tint.a));
}

void InterfacePainter::Record(DrawnBox::Kind kind, const Node& node, ScreenRect rect,
                              std::optional<ScreenRect> clip, const UiText* text) {
  // Something scrolled wholly out of sight leaves no box, and something cut by the edge is
  // recorded with only the part that shows.
  const ScreenRect shown = clip ? Intersect(*clip, rect) : rect;
  if (shown.w <= 0 || shown.h <= 0) return;
  DrawnBox box;
  box.kind = kind;
  box.path = PathOf(node);
  box.rect = shown;
  box.scrolled = clip.has_value();
  if (text) {
    box.text = text->text;
    box.font_pixels = text->font_size * std::abs(node.lossy_scale().y);
    box.bold = text->bold;
    box.color = text->tint;
  }
  drawn_.push_back(std::move(box));
}

// Drawing never removes entries, so without this call the pictures of destroyed texts would stay
// in memory.
void InterfacePainter::Sweep() {
  std::erase_if(texts_, [](const auto& item) { return item.second.alive.expired(); });
}

}  // namespace platform
