/*
 * Registers the drawing components and ties their content field names to members, setters or small
 * lambdas. The lambdas stand where the content's form differs from the component's: 3D points
 * become 2D, a word becomes an enum value, and a list of colours becomes a gradient. Content names
 * need not match the members, as "color" sets a polygon's fill and a label's tint, so a member can
 * be renamed freely while a changed string breaks existing files.
 */
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail.h"

namespace platform {
namespace {

// Drops z from each point and keeps the order, so (1, 2, 5) becomes (1, 2).
std::vector<Vec2> Flat(const std::vector<Vec3>& points) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back({p.x, p.y});
  return out;
}

// The match is exact, so "Left" is refused. A word added here also needs a branch in the "align"
// setter below, which would otherwise treat it as center.
std::string KnownAlignment(const std::string& align) {
  return align == "left" || align == "center" || align == "right"
             ? ""
             : "must be \"left\", \"center\" or \"right\"";
}

// A two-key gradient from one colour to another, as the trails use.
Gradient TwoKeys(const std::vector<Color>& colors) {
  // The list must not be empty, or front() and back() are undefined; the "colors" field asks for
  // at least two. Colours in between are not used: red, green, blue fades from red to blue. Alpha
  // has keys of its own, taken from the same two colours.
  return Gradient({{colors.front(), 0}, {colors.back(), 1}}, {{colors.front().a, 0}, {colors.back().a, 1}});
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera")
      .Field("orthographic_size", &Camera::orthographic_size, PositiveFinite())
      .Field("background", &Camera::background);
  registry.Add<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("flip_x", &SpriteRenderer::flip_x)
      .Field("tint", &SpriteRenderer::tint)
      .Field("material", &SpriteRenderer::material)
      .Field("sorting_order", &SpriteRenderer::sorting_order)
      .Field("size", [](SpriteRenderer& s, Vec3 v) {
        // Goes through a lambda because the member is a Vec2 while the field is read as a Vec3,
        // whose z is dropped.
        s.size = Vec2{v.x, v.y};
      });
  // The points are read as Vec3 and flattened before set_points; fewer than three could not
  // outline an area.
  registry.Add<PolygonRenderer>("PolygonRenderer")
      .Field(
          "points", [](PolygonRenderer& p, std::vector<Vec3> v) { p.set_points(Flat(v)); }, Required,
          MinSize{3})
      .Field("color", &PolygonRenderer::fill)
      .Field("material", &PolygonRenderer::material)
      .Field("sorting_order", &PolygonRenderer::sorting_order)
      .Field("outline_width", &PolygonRenderer::outline_width)
      .Field("outline_color", &PolygonRenderer::outline_color);
  registry.Add<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("font_size", &TextLabel::font_size, PositiveFinite())
      .Field("color", &TextLabel::tint)
      .Field(
          "align",
          [](TextLabel& t, std::string a) {
            // Anything but "left" and "right" becomes center here, so this relies on
            // KnownAlignment to refuse other words.
            t.align = a == "left" ? TextAlign::kLeft : a == "right" ? TextAlign::kRight : TextAlign::kCenter;
          },
          KnownAlignment)
      .Field("bold", &TextLabel::bold)
      .Field("sorting_order", &TextLabel::sorting_order)
      .Field("inline_sprites", &TextLabel::inline_sprites);
  // The lifetime is the one field here with a check, and must be positive and finite; its content
  // name is shorter than the member's.
  registry.Add<ParticleEffect>("ParticleEffect")
      .Field("sprite", &ParticleEffect::sprite)
      .Field("emission_rate", &ParticleEffect::emission_rate)
      .Field("burst_count", &ParticleEffect::burst_count)
      .Field("lifetime", &ParticleEffect::particle_lifetime, PositiveFinite())
      .Field("start_speed_min", &ParticleEffect::start_speed_min)
      .Field("start_speed_max", &ParticleEffect::start_speed_max)
      .Field("spread_degrees", &ParticleEffect::spread_degrees)
      .Field("start_size", &ParticleEffect::start_size)
      .Field("end_size", &ParticleEffect::end_size)
      .Field("start_color", &ParticleEffect::start_color)
      .Field("end_color", &ParticleEffect::end_color)
      .Field("drift", &ParticleEffect::drift)
      .Field("world_space", &ParticleEffect::world_space)
      .Field("max_particles", &ParticleEffect::max_particles)
      .Field("play_on_awake", &ParticleEffect::play_on_awake)
      .Field("sorting_order", &ParticleEffect::sorting_order);
  // The gradient is built from the colour list through set_gradient, while the other fields are
  // written straight to their members.
  registry.Add<Trail>("Trail")
      .Field("time", &Trail::time, PositiveFinite())
      .Field("start_width", &Trail::start_width)
      .Field("end_width", &Trail::end_width)
      .Field("min_vertex_distance", &Trail::min_vertex_distance)
      .Field(
          "colors", [](Trail& t, std::vector<Color> c) { t.set_gradient(TwoKeys(c)); }, MinSize{2})
      .Field("sorting_order", &Trail::sorting_order);
}

}  // namespace platform
