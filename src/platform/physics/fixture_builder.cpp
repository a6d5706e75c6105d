/*
 * Receives a collider's shape as polygon, circle or segment calls and creates the matching Box2D
 * fixtures. BuildFixtures passes a short-lived FixtureBuilder to DescribeShape as the sink. The
 * Add methods bring points into body space through ToBody, and Attach creates each fixture and
 * appends it to the caller's list. Points that yield no fixture are logged by Report.
 */
#include "platform/physics/detail/fixture_builder.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/convex_split.h"
#include "platform/scene/node.h"

namespace platform {
namespace {

class FixtureBuilder final : public ShapeSink {
 public:
  FixtureBuilder(b2Body& body, const Collider& collider, Vec3 scale, std::vector<b2Fixture*>& fixtures)
      : body_(body), collider_(collider), scale_(scale), fixtures_(fixtures) {}

  void AddPolygon(std::span<const Vec3> points) override {
    if (points.empty()) return;
    std::vector<b2Vec2> outline;
    outline.reserve(points.size());
    for (const Vec3& p : points) outline.push_back(ToBody(p));
    const std::vector<ConvexPiece> pieces = SplitIntoConvexPieces(outline);
    for (const ConvexPiece& piece : pieces) {
      b2PolygonShape shape;
      shape.Set(piece.data(), static_cast<int32>(piece.size()));
      Attach(shape);
    }
    if (pieces.empty()) Report("polygon has no area");
  }

  void AddCircle(Vec3 center, float radius) override {
    b2CircleShape shape;
    shape.m_p = ToBody(center);
    // A circle cannot turn into an ellipse, so the larger scale wins, sign ignored: radius 0.5 at
    // scale (2, -3) becomes 1.5.
    shape.m_radius = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
    if (!(shape.m_radius > b2_linearSlop) || !shape.m_p.IsValid()) {
      Report("circle has no size");
      return;
    }
    Attach(shape);
  }

  void AddSegments(std::span<const Vec3> points, bool loop) override {
    if (points.empty()) return;
    // Four points make 4 segments as a loop and 3 when open. Two points make one segment even as a
    // loop, which would otherwise lay it twice.
    const std::size_t count = loop && points.size() > 2 ? points.size() : points.size() - 1;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
      const b2Vec2 a = ToBody(points[i]);
      const b2Vec2 b = ToBody(points[(i + 1) % points.size()]);
      // Written so that a NaN end fails too.
      if (!(b2DistanceSquared(a, b) > b2_linearSlop * b2_linearSlop)) continue;
      b2EdgeShape shape;
      shape.SetTwoSided(a, b);
      Attach(shape);
      any = true;
    }
    if (!any) Report("edge line has no length");
  }

 private:
  b2Vec2 ToBody(Vec3 local) const {
    // The offset is added before scaling, so it stretches with the node; position and rotation
    // come from the body's transform.
    const Vec3 p = Vec3::Scale(local + collider_.offset(), scale_);
    return {p.x, p.y};
  }

  void Attach(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = collider_.is_trigger();
    def.filter.categoryBits = collider_.filter().category;
    def.filter.maskBits = collider_.filter().mask;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    // Box2D clones the shape here, so callers can pass one that lives on their stack.
    fixtures_.push_back(body_.CreateFixture(&def));
  }

  void Report(const char* problem) const {
    LogNotice("the collider on node '" + collider_.node().name() + "' is left out: its " + problem);
  }

  b2Body& body_;
  const Collider& collider_;
  Vec3 scale_;
  std::vector<b2Fixture*>& fixtures_;
};

}  // namespace

void BuildFixtures(b2Body& body, const Collider& collider, Vec3 scale, std::vector<b2Fixture*>& fixtures) {
  FixtureBuilder builder(body, collider, scale, fixtures);
  collider.DescribeShape(builder);
}

}  // namespace platform
