/*
 * Checks drawing from plain geometry up to finished pixels. Tests that look at a picture share one
 * path: HeadlessFrame puts a SoftwareBackend inside a RenderWorld, joins it to a UiSystem and a
 * TestEngine, runs a frame, and reads the backend's surface back through PixelAt. The polygon,
 * particle and interface fixtures build on it and add helpers for making their nodes. Pixels
 * belong to the last drawn frame, so a change to the scene needs a Frame() before it can be
 * sampled. Screen coordinates have y going up while surface rows go down, and the sampling helpers
 * turn one into the other. Geometry, colour and cache checks run without that rig.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random_streams.h"
#include "platform/render/camera.h"
#include "platform/render/detail/letterbox.h"
#include "platform/render/detail/raster_text.h"
#include "platform/render/detail/texture_cache.h"
#include "platform/render/detail/triangulate.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/null_backend.h"
#include "platform/render/particle_effect.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/software_backend.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/render/trail.h"
#include "platform/render/window_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scoped_env.h"
#include "support/platform/scratch_dir.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;

// The tests that draw text read their fonts from this folder. Without the fonts there is no text
// picture, so the checks for ink fail.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";

// Channels run from 0 to 255. Values left out of a brace list become 0, so an expected colour
// written as {255, 128, 0} has alpha 0, which does no harm because ExpectColor does not compare
// alpha.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Takes four bytes in memory order as r, g, b, a, so the surface must have 32-bit pixels in that
// byte order; a blue-first surface comes back with r and b swapped. Rows are stepped by pitch
// because SDL may pad them. Here y counts down from the top row, and x and y are not checked
// against the surface's size.
Rgba PixelAt(const SDL_Surface& surface, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Alpha is left out of the comparison. The default tolerance absorbs rounding in tinting, blending
// and scaling; tests that expect exact bytes pass 0.
void ExpectColor(Rgba got, Rgba want, int tolerance = 6) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// The caller receives a raw surface to pass on. In these tests it goes straight into a Sprite and
// is not freed by the test afterwards.
SDL_Surface* SolidSurface(int w, int h, Rgba c) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  return surface;
}

// At 16 pixels per unit the sprite matches the scale of HeadlessFrame: a 16x16 sprite covers one
// world unit and 16 screen pixels, from -0.5 to 0.5 around its node with the default pivot.
std::shared_ptr<Sprite> SolidSprite(int w, int h, Rgba c, Vec2 pivot = {0.5f, 0.5f}) {
  return std::make_shared<Sprite>("solid", SolidSurface(w, h, c), 16, pivot);
}

// Services carries plain pointers, so the world and the interface system must outlive the engine
// built from it. Tests get this by declaring them before the engine.
Services WithRender(RenderWorld& world, UiSystem* ui = nullptr) {
  Services services;
  services.render = &world;
  services.ui = ui;
  return services;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// ---------------------------------------------------------------------------------------
// Camera and view geometry

class CameraTest : public testing::Test {
 protected:
  // The order of these members matters: the engine is built from a pointer to the world, and the
  // camera from the engine's scene. Destruction runs backwards, so the engine goes while the world
  // still exists.
  RenderWorld world{std::make_unique<NullBackend>(Vec2{720, 1280})};
  TestEngine engine{WithRender(world)};
  Node& camera_node = engine.scene().CreateNode("Main Camera");
  Camera& camera = camera_node.AddComponent<Camera>();
};

TEST_F(CameraTest, MapsWorldToScreenPixelsWithYUp) {
  camera_node.set_position({2, 3, -10});
  camera.orthographic_size = 5;  // 10 units tall on 1280 pixels: 128 pixels per unit
  struct Case {
    Vec3 world;
    Vec2 screen;
  };
  // The camera's position lands on the middle of the screen, (360, 640). One unit to the right
  // adds 128 pixels, giving 488. The last case is 2.8125 units left and 5 down, which is 360 and
  // 640 pixels, so it reaches the corner (0, 0).
  for (const Case& c : {Case{{2, 3, 0}, {360, 640}}, Case{{3, 3, 0}, {488, 640}},
                        Case{{2, 8, 0}, {360, 1280}}, Case{{-0.8125f, -2, 0}, {0, 0}}}) {
    const Vec2 s = camera.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // Going back through ScreenToWorld must undo the first mapping, which catches a sign or scale
    // error made in one direction alone.
    const Vec3 back = camera.ScreenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
  EXPECT_EQ(camera.screen_size(), (Vec2{720, 1280}));
}

// A taller view shows the width of the widest one and more above and below, at the same scale.
TEST(TallCamera, KeepsTheWidthAndShowsMoreAboveAndBelow) {
  RenderWorld world{std::make_unique<NullBackend>(Vec2{720, 1680})};
  TestEngine engine{WithRender(world)};
  Camera& camera = engine.scene().CreateNode("Main Camera").AddComponent<Camera>();
  camera.orthographic_size = 5;
  const OrthoView view = camera.view();
  // The scale stays that of a 720x1280 view, 1280 / 10 = 128, although this screen is 1680 tall.
  // The extra height shows up in half_height instead: 1680 / 128 / 2 = 6.5625 units rather than 5.
  EXPECT_FLOAT_EQ(view.pixels_per_unit(), 128);
  EXPECT_FLOAT_EQ(view.half_height, 5 * 1680.0f / 1280);
  // The top-right corner of the view: 2.8125 * 128 = 360 pixels right of the middle and 6.5625 *
  // 128 = 840 above it, which gives (720, 1680).
  const Vec2 corner = camera.WorldToScreen({2.8125f, 6.5625f, 0});
  EXPECT_NEAR(corner.x, 720, 1e-3f);
  EXPECT_NEAR(corner.y, 1680, 1e-3f);
}

// The two cameras are taken out in different ways, one by disabling the component and one by
// switching off its node. Either must hide a camera from main(), and with none left the answer is
// null, which callers have to expect.
TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  Camera& second = engine.scene().CreateNode("Second").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(engine.scene()), &camera);
  camera.set_enabled(false);
  EXPECT_EQ(Camera::main(engine.scene()), &second);
  second.node().SetActive(false);
  EXPECT_EQ(Camera::main(engine.scene()), nullptr);
}

// With no render world in the services, main() must find the camera through the scene alone, and
// screen_size() falls back to a fixed constant.
TEST(CameraWithoutRenderWorld, IsFoundInTheSceneAndUsesTheHeadlessSize) {
  TestEngine engine;
  Node& parent = engine.scene().CreateNode("Rig");
  Camera& camera = engine.scene().CreateNode("Main Camera", &parent).AddComponent<Camera>();
  EXPECT_EQ(Camera::main(engine.scene()), &camera);
  EXPECT_EQ(camera.screen_size(), kHeadlessScreenSize);
  // The camera's own node is not touched; its inactive parent is enough to take it out of the
  // search.
  parent.SetActive(false);
  EXPECT_EQ(Camera::main(engine.scene()), nullptr);
}

TEST(GameView, FillsPortraitShapesFromNineBySixteenToNineByTwentyOneAndBarsTheRest) {
  struct Case {
    SDL_Point output;
    SDL_Rect view;
  };
  // The view keeps the full output while width to height lies between 9:21 and 9:16. For 1920x1080
  // the width becomes 1080 * 9 / 16 = 607.5, cut to 607, and the left bar (1920 - 607) / 2 = 656.
  // For 720x2000 the height becomes 720 * 21 / 9 = 1680 with 160 below and above. An output of
  // zero width must give an empty rectangle.
  for (const Case& c : {Case{{720, 1280}, {0, 0, 720, 1280}},     // 9:16, the widest filled
                        Case{{390, 844}, {0, 0, 390, 844}},       // a tall phone, filled
                        Case{{360, 840}, {0, 0, 360, 840}},       // 9:21, the tallest filled
                        Case{{1920, 1080}, {656, 0, 607, 1080}},  // landscape: 9:16 between bars
                        Case{{720, 2000}, {0, 160, 720, 1680}},   // taller still: 9:21 between bars
                        Case{{0, 500}, {0, 0, 0, 0}}}) {          // minimised
    const SDL_Rect got = GameView(c.output);
    EXPECT_EQ(got.x, c.view.x);
    EXPECT_EQ(got.y, c.view.y);
    EXPECT_EQ(got.w, c.view.w);
    EXPECT_EQ(got.h, c.view.h);
  }
}

// ---------------------------------------------------------------------------------------
// Sprites

TEST(Sprite, LoadsAPngAsRgbaWithItsWorldSize) {
  test_support::ScratchDir dir;
  const std::string path = (dir.path() / "car.png").string();
  // A 24-bit picture without alpha is saved on purpose, so that loading has to convert it to reach
  // the 32-bit format checked below.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 50, 80, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 200, 30));
  ASSERT_EQ(IMG_SavePNG(rgb, path.c_str()), 0);
  SDL_FreeSurface(rgb);
  const auto sprite = Sprite::Load(path, "car", 100, {0.5f, 0});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
  // 50x80 pixels at 100 pixels per unit make 0.5 by 0.8 world units.
  EXPECT_EQ(sprite->bounds_size(), (Vec2{0.5f, 0.8f}));
  EXPECT_EQ(sprite->pivot(), (Vec2{0.5f, 0}));
  ExpectColor(PixelAt(*sprite->surface(), 3, 3), {10, 200, 30}, 0);
  const Rgba grey = PixelAt(*sprite->greyscale()->surface(), 3, 3);
  // The weights are 0.299, 0.587 and 0.114: 2.99 + 117.4 + 3.42 = 123.81, rounded to 124.
  EXPECT_EQ(grey.r, 124);  // luma of (10, 200, 30)
  EXPECT_EQ(grey.g, grey.r);
  EXPECT_EQ(grey.b, grey.r);
  EXPECT_EQ(grey.a, 255);
  // A window that keeps blue first reads a copy whose bytes lie that way; no other format is made.
  SDL_Surface* blue_first = sprite->surface_in(SDL_PIXELFORMAT_BGRA32);
  ASSERT_NE(blue_first, nullptr);
  EXPECT_EQ(blue_first->format->format, SDL_PIXELFORMAT_BGRA32);
  ExpectColor(PixelAt(*blue_first, 3, 3), {30, 200, 10, 255}, 0);
  // Comparing pointers shows that the converted copy is kept by the sprite and handed out again,
  // so the test must not free it.
  EXPECT_EQ(sprite->surface_in(SDL_PIXELFORMAT_BGRA32), blue_first) << "made once";
  // Asking for the sprite's own format returns its own surface without a copy, while a format
  // outside these two gives null, which the caller must handle.
  EXPECT_EQ(sprite->surface_in(SDL_PIXELFORMAT_RGBA32), sprite->surface());
  EXPECT_EQ(sprite->surface_in(SDL_PIXELFORMAT_RGB565), nullptr);
}

TEST(Sprite, DamagedOrMissingFileGivesNothingAndANoticeNamingIt) {
  test_support::ScratchDir dir;
  const std::string damaged = (dir.path() / "damaged.png").string();
  test_support::WriteFileBytes(damaged, "\x89PNG not really");
  for (const std::string& path : {damaged, (dir.path() / "missing.png").string()}) {
    // A new capture for each path keeps the count at one notice per failed load.
    test_support::NoticeCapture notices;
    EXPECT_EQ(Sprite::Load(path, "car"), nullptr);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_NE(notices.notices()[0].find(path), std::string::npos);
  }
}

// A picture is sized by its header before it is decoded: a 33-byte file claiming 60000x60000
// pixels would otherwise take gigabytes before failing.
TEST(Sprite, APictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
  test_support::ScratchDir dir;
  const std::string path = (dir.path() / "huge.png").string();
  // The lengths are passed because these strings contain zero bytes, and building them from a bare
  // C string would stop at the first one.
  const std::string ihdr_length("\0\0\0\x0d", 4), side("\0\0\xea\x60", 4);  // 60000
  // The pieces add up to 8 + 4 + 4 + 4 + 4 + 5 + 4 = 33 bytes: a PNG signature and one header
  // chunk, with no picture data after it. The notice must therefore speak of the claimed size and
  // not of a failed decode.
  test_support::WriteFileBytes(path, std::string("\x89PNG\r\n\x1a\n", 8) + ihdr_length + "IHDR" + side +
                                         side + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0'));
  test_support::NoticeCapture notices;
  EXPECT_EQ(Sprite::Load(path, "car"), nullptr);
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("claims 60000x60000 pixels, beyond the 8192 a side"), std::string::npos)
      << notices.notices()[0];
}

// ---------------------------------------------------------------------------------------
// Materials, gradients and triangulation

TEST(Material, SaturationComesFromEitherPropertyClampedAndDefaultsToFull) {
  // An unset property reads as 0 through GetFloat, yet saturation() must answer 1, so it has to
  // tell "not set" apart from "set to 0". Otherwise things with a plain material would be drawn
  // grey.
  Material material;
  EXPECT_FLOAT_EQ(material.saturation(), 1);
  EXPECT_FLOAT_EQ(material.GetFloat("_Saturation"), 0);
  material.SetFloat("_Multi", 0.25f);
  EXPECT_FLOAT_EQ(material.saturation(), 0.25f);
  material.SetFloat("_Saturation", 0.75f);
  EXPECT_FLOAT_EQ(material.saturation(), 0.75f);
  // Clamping happens when saturation() is read. The stored value stays -3, as the last check
  // shows.
  material.SetFloat("_Saturation", -3);
  EXPECT_FLOAT_EQ(material.saturation(), 0);
  EXPECT_FLOAT_EQ(material.GetFloat("_Saturation"), -3);
}

TEST(Material, SaturateBlendsTowardsTheColoursGrey) {
  const Color orange{1, 0.5f, 0, 0.4f};
  EXPECT_EQ(Saturate(orange, 1), orange);
  const Color grey = Saturate(orange, 0);
  EXPECT_FLOAT_EQ(grey.r, grey.g);
  EXPECT_FLOAT_EQ(grey.g, grey.b);
  // The grey is 0.299 * 1 + 0.587 * 0.5 = 0.5925, with no share from blue, which is 0 here. Half
  // saturation then lies midway for red: (1 + 0.5925) / 2 = 0.796. Alpha passes through unchanged.
  EXPECT_NEAR(grey.r, 0.299f + 0.5f * 0.587f, 1e-5f);
  EXPECT_FLOAT_EQ(grey.a, 0.4f);
  EXPECT_NEAR(Saturate(orange, 0.5f).r, (1 + grey.r) / 2, 1e-5f);
}

TEST(Gradient, TwoKeysGiveTheirValuesAtTheEndsAndBlendBetween) {
  // The perfect-streak trail: the scene colour fading to transparent white.
  const Color scene{0.2f, 0.4f, 0.8f, 1};
  // The first list holds colour keys and the second alpha keys, each written as value and then
  // time. The two lists are blended apart from each other: at 0.5 red is (0.2 + 1) / 2 = 0.6, blue
  // (0.8 + 1) / 2 = 0.9 and alpha 0.5.
  const Gradient gradient({{scene, 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
  EXPECT_EQ(gradient.Evaluate(0), scene);
  EXPECT_EQ(gradient.Evaluate(1), Color::White().WithAlpha(0));
  const Color middle = gradient.Evaluate(0.5f);
  EXPECT_NEAR(middle.r, 0.6f, 1e-5f);
  EXPECT_NEAR(middle.b, 0.9f, 1e-5f);
  EXPECT_NEAR(middle.a, 0.5f, 1e-5f);
  // Held flat outside the keys.
  EXPECT_EQ(gradient.Evaluate(-1), scene);
  EXPECT_EQ(gradient.Evaluate(2), Color::White().WithAlpha(0));
}

TEST(Gradient, KeysGivenOutOfOrderAreSortedAndNoKeysMeansOpaqueWhite) {
  // After sorting, white sits at 0 and black at 1. The single alpha key, value 0.5 at time 0.5,
  // holds at both ends because times before the first and after the last key take the nearest
  // key's value.
  const Gradient gradient({{Color::Black(), 1}, {Color::White(), 0}}, {{0.5f, 0.5f}});
  EXPECT_EQ(gradient.Evaluate(0), Color::White().WithAlpha(0.5f));
  EXPECT_EQ(gradient.Evaluate(1), Color::Black().WithAlpha(0.5f));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

// Half the cross product of two edges. The absolute value drops the winding, so clockwise and
// counterclockwise triangles count alike.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(Triangulate, CoversConvexAndConcavePolygonsInEitherWinding) {
  const std::vector<std::vector<Vec2>> polygons{
      {{0, 0}, {4, 0}, {4, 4}, {0, 4}},                                  // square
      {{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}},              // L
      {{-2, 2}, {0, 2}, {0, 0}, {2, 0}, {2, -2}, {-2, -2}},              // L, clockwise
      {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}},  // U
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}},  // C with a narrow mouth
  };
  for (const auto& polygon : polygons) {
    // The result is a flat list of indices into the polygon, three for each triangle. A simple
    // polygon of n corners splits into n - 2 triangles: the L has 6 corners, so 4 triangles and 12
    // indices, and its area of 12 must be covered exactly.
    const std::vector<int> triangles = Triangulate(polygon);
    ASSERT_EQ(triangles.size(), (polygon.size() - 2) * 3);
    float covered = 0;
    for (std::size_t i = 0; i < triangles.size(); i += 3)
      covered += TriangleArea(polygon[triangles[i]], polygon[triangles[i + 1]], polygon[triangles[i + 2]]);
    // Triangles reaching outside the polygon or overlapping would cover more than its area.
    EXPECT_NEAR(covered, std::abs(TwiceSignedArea(polygon)) / 2, 1e-4f);
  }
}

TEST(Triangulate, FinishesOnPolygonsThatAreNotSimple) {
  // Two points enclose nothing, so the list is empty instead of an error.
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
  // The edges of the bow tie cross, and the flat one has no area. The point is that the search for
  // the next triangle still ends, giving the usual (4 - 2) * 3 = 6 indices; how well they cover
  // the shape is not checked.
  const std::vector<Vec2> bow_tie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  EXPECT_EQ(Triangulate(bow_tie).size(), 6u);
  const std::vector<Vec2> flat{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(Triangulate(flat).size(), 6u);
}

// ---------------------------------------------------------------------------------------
// Headless software frames: a 90x160 view, camera at the origin showing 10 units of height,
// so one world unit is 16 pixels.

constexpr int kWidth = 90, kHeight = 160;

// Holds everything a drawn frame needs. The engine keeps pointers to the world and the interface
// system, so engine_ is declared after both and is destroyed before them; reordering the members
// would leave it with dangling pointers.
class HeadlessFrame : public testing::Test {
 protected:
  HeadlessFrame() {
    auto backend = std::make_unique<SoftwareBackend>(kWidth, kHeight);
    // The raw pointer has to be taken before the move below empties the unique_ptr. It is how
    // tests reach the surface and SavePng.
    backend_ = backend.get();
    world_ = std::make_unique<RenderWorld>(std::move(backend), FontFiles::InFolder(kFontDir));
    // The size is asked for whenever the interface system calls this, not stored now, so layout
    // follows the world's screen.
    ui_.SetScreenSizeSource([this] { return world_->screen_size(); });
    engine_ = std::make_unique<TestEngine>(WithRender(*world_, &ui_));
    engine_->engine().AddSystem(ui_);
    engine_->engine().AddSystem(*world_);
    camera_ = &scene().CreateNode("Main Camera").AddComponent<Camera>();
    // Black makes untouched pixels equal to kBlack, which the tests use to mean "nothing drawn
    // here".
    camera_->background = Color::Black();
  }

  Scene& scene() { return engine_->scene(); }
  // One step of a sixtieth of a second by default. The trail and particle tests turn counts of
  // frames into seconds on that basis.
  void Frame(float dt = 1.0f / 60) { engine_->Frame(dt); }
  const SDL_Surface& frame() const { return *backend_->surface(); }

  // Projects with the camera as it is now, not as it was when the frame was drawn, so the camera
  // must not move between Frame() and the sample. World (0, 2.5) becomes screen (45, 120).
  Rgba WorldPixel(float x, float y) const {
    const Vec2 s = camera_->WorldToScreen({x, y, 0});
    return ScreenPixel(s.x, s.y);
  }
  Rgba ScreenPixel(float x, float y) const {
    // Turns y-up into a row counted from the top: y = 120 gives row 160 - 1 - 120 = 39. Floor is
    // needed instead of a plain cast, which would turn -0.5 into column 0 and hide that the point
    // is off the screen.
    const int column = static_cast<int>(std::floor(x)), row = kHeight - 1 - static_cast<int>(std::floor(y));
    if (column < 0 || column >= kWidth || row < 0 || row >= kHeight) {
      // The colour returned below is all zeros and would pass for kBlack, so the failure has to be
      // recorded here or a misplaced sample could go unnoticed.
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is off the screen";
      return {};
    }
    return PixelAt(frame(), column, row);
  }

  // The returned reference belongs to the new node, so it ends when that node is destroyed. Nodes
  // added later register later and win ties in sorting order.
  SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec3 at = {}) {
    Node& node = scene().CreateNode(name);
    node.set_position(at);
    auto& renderer = node.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    return renderer;
  }

  // Borrowed from world_, which owns the backend; valid as long as world_ is.
  SoftwareBackend* backend_ = nullptr;
  std::unique_ptr<RenderWorld> world_;
  UiSystem ui_;
  std::unique_ptr<TestEngine> engine_;
  Camera* camera_ = nullptr;
};

TEST_F(HeadlessFrame, ClearsWithTheCameraBackground) {
  camera_->background = Color::FromHex(0x336699);
  Frame();
  ExpectColor(ScreenPixel(1, 1), {0x33, 0x66, 0x99}, 1);
  // Sampling two opposite corners shows that the clear reaches across the whole frame.
  ExpectColor(ScreenPixel(kWidth - 2, kHeight - 2), {0x33, 0x66, 0x99}, 1);
}

TEST_F(HeadlessFrame, MaterialSaturationBlendsSpriteColourWithGrey) {
  auto material = std::make_shared<Material>("car");
  // The test and the renderer share one material, so a value set through the test's pointer shows
  // in the next frame without assigning it again.
  AddSprite("car", SolidSprite(16, 16, kRed)).material = material;
  // 0.299 * 255 = 76.2. At half saturation red becomes (255 + 76) / 2 = 165.5, about 166, and the
  // other channels 76 / 2 = 38.
  const int grey = 76;  // luma of pure red
  struct Case {
    float saturation;
    Rgba expected;
  };
  for (const Case& c : {Case{1, kRed}, Case{0, {grey, grey, grey}}, Case{0.5f, {166, 38, 38}}}) {
    SCOPED_TRACE(c.saturation);
    material->SetFloat("_Saturation", c.saturation);
    Frame();
    ExpectColor(WorldPixel(0, 0), c.expected);
  }
}

TEST_F(HeadlessFrame, TintMultipliesTheSprite) {
  // On a white sprite the product is the tint itself, so half green comes out as 255 * 0.5, about
  // 128.
  AddSprite("tinted", SolidSprite(16, 16, {255, 255, 255, 255})).tint = Color(1, 0.5f, 0, 1);
  Frame();
  ExpectColor(WorldPixel(0, 0), {255, 128, 0});
}

TEST_F(HeadlessFrame, HigherSortingOrderDrawsOnTopAndTiesKeepRegistrationOrder) {
  SpriteRenderer& red = AddSprite("red", SolidSprite(16, 16, kRed));
  SpriteRenderer& blue = AddSprite("blue", SolidSprite(16, 16, kBlue));
  struct Case {
    int red_order, blue_order;
    Rgba on_top;
  };
  // Red is registered first. With equal orders the later one, blue, is painted over it, which is
  // what the third case relies on.
  for (const Case& c : {Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{3, 3, kBlue}}) {
    red.sorting_order = c.red_order;
    blue.sorting_order = c.blue_order;
    Frame();
    ExpectColor(WorldPixel(0, 0), c.on_top);
  }
  // Re-enabling registers again, so the red one is now the later of equals.
  red.set_enabled(false);
  red.set_enabled(true);
  Frame();
  ExpectColor(WorldPixel(0, 0), kRed);
}

TEST_F(HeadlessFrame, FlipXMirrorsTheSprite) {
  // Left half red, right half blue; two units wide.
  SDL_Surface* surface = SolidSurface(32, 16, kRed);
  // The surface is 32 pixels wide at 16 per unit, so the sprite spans x from -1 to 1 and the
  // samples at -0.5 and 0.5 fall in the middle of each half.
  SDL_Rect right{16, 0, 16, 16};
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  SpriteRenderer& renderer = AddSprite("halves", std::make_shared<Sprite>("halves", surface, 16));
  Frame();
  ExpectColor(WorldPixel(-0.5f, 0), kRed);
  ExpectColor(WorldPixel(0.5f, 0), kBlue);
  renderer.flip_x = true;
  Frame();
  ExpectColor(WorldPixel(-0.5f, 0), kBlue);
  ExpectColor(WorldPixel(0.5f, 0), kRed);
}

// The guide line: a sprite with its pivot at the bottom, stretched along y and turned.
TEST_F(HeadlessFrame, SpriteFollowsPivotScaleAndRotationOfItsNode) {
  // With the pivot at the bottom and a scale of 3, the one-unit sprite spans y from 0 to 3. That
  // is why 2.5 is green while -0.5 and 3.5 are not. After the turn it spans x from -3 to 0
  // instead.
  SpriteRenderer& line = AddSprite("line", SolidSprite(16, 16, kGreen, {0.5f, 0}));
  line.node().set_local_scale({1, 3, 1});
  Frame();
  ExpectColor(WorldPixel(0, 2.5f), kGreen);
  ExpectColor(WorldPixel(0, -0.5f), kBlack);
  ExpectColor(WorldPixel(0, 3.5f), kBlack);
  line.node().set_rotation(Quat::FromZ(90));  // up now points to -x
  Frame();
  ExpectColor(WorldPixel(-2.5f, 0), kGreen);
  ExpectColor(WorldPixel(0, 2.5f), kBlack);
}

TEST_F(HeadlessFrame, SizeOverrideReplacesTheSpriteBounds) {
  SpriteRenderer& renderer = AddSprite("stretched", SolidSprite(16, 16, kGreen));
  // In world units, replacing the sprite's own 1 by 1. It now spans x from -2 to 2 and y from -0.5
  // to 0.5, so 1.8 is inside and 0.8 above it is outside.
  renderer.size = Vec2{4, 1};
  Frame();
  ExpectColor(WorldPixel(1.8f, 0), kGreen);
  ExpectColor(WorldPixel(0, 0.8f), kBlack);
}

TEST_F(HeadlessFrame, InactiveNodesAndDestroyedRenderersAreNotDrawn) {
  SpriteRenderer& renderer = AddSprite("car", SolidSprite(16, 16, kRed));
  renderer.node().SetActive(false);
  Frame();
  ExpectColor(WorldPixel(0, 0), kBlack);
  renderer.node().SetActive(true);
  Frame();
  ExpectColor(WorldPixel(0, 0), kRed);
  scene().Destroy(&renderer.node());
  // Two frames run before the check, so the removal may take effect as late as the second one.
  Frame();
  Frame();
  ExpectColor(WorldPixel(0, 0), kBlack);
  // A black pixel alone could mean a renderer that is skipped but still registered. The count
  // shows it has left the world's list.
  EXPECT_EQ(world_->renderer_count(), 0u);
}

TEST_F(HeadlessFrame, SoftwareFramesReadSpritesWithoutUploadingThem) {
  SpriteRenderer& renderer = AddSprite("car", SolidSprite(16, 16, kRed));
  Frame();
  // The new sprite must show in the very next frame, with nothing left over from the old one.
  renderer.sprite = SolidSprite(16, 16, kBlue);
  Frame();
  ExpectColor(WorldPixel(0, 0), kBlue);
  // The software backend reads the sprites' surfaces directly, so the texture cache has to stay
  // empty even after two sprites were drawn.
  EXPECT_EQ(world_->textures().size(), 0u);
}

// What window frames draw with: one texture per live sprite, uploaded once.
TEST(TextureCacheTest, UploadsEachSpriteOnceAndFreesDroppedOnes) {
  // The renderer draws into this surface, so the surface must outlive it and is freed last.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner scope ends the cache before the renderer is destroyed. SDL_DestroyRenderer frees
    // its textures too, so a cache that outlived it would be left with dead handles.
    TextureCache cache(renderer);
    auto car = SolidSprite(16, 16, kRed);
    SDL_Texture* first = cache.Get(car);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(car), first) << "a sprite is uploaded once";
    auto other = SolidSprite(16, 16, kBlue);
    EXPECT_NE(cache.Get(other), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    // Dropping the last outside owner must be enough for Sweep to free the texture, so the cache
    // may not keep the sprite alive itself. The blue sprite is still held, hence one entry
    // remains.
    car.reset();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Get(nullptr), nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

class PolygonFrame : public HeadlessFrame {
 protected:
  // A 4x4 square around the node without its top-right 2x2 quarter, listed counterclockwise. That
  // missing quarter is the notch the tests probe for fill leaking across the concave corner.
  PolygonRenderer& AddL() {
    auto& polygon = scene().CreateNode("track").AddComponent<PolygonRenderer>();
    polygon.set_points({{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}});
    polygon.fill = Color(0, 1, 0, 1);
    return polygon;
  }
};

TEST_F(PolygonFrame, ConcavePolygonFillsOnlyItsInside) {
  PolygonRenderer& polygon = AddL();
  // Points are relative to the node, so the whole shape moves by half a unit. The inner corner is
  // now at (0.5, 0.5) and the right edge at x = 2.5, which puts (1.5, 1.5) in the notch and 2.7
  // outside.
  polygon.node().set_position({0.5f, 0.5f, 0});
  Frame();
  ExpectColor(WorldPixel(-0.5f, 1.5f), kGreen);
  ExpectColor(WorldPixel(1.5f, -0.5f), kGreen);
  ExpectColor(WorldPixel(-1, -1), kGreen);
  ExpectColor(WorldPixel(1.5f, 1.5f), kBlack);  // the notch
  ExpectColor(WorldPixel(2.7f, -0.5f), kBlack);
}

TEST_F(PolygonFrame, MultiPropertyGreysTheFill) {
  PolygonRenderer& polygon = AddL();
  polygon.material = std::make_shared<Material>("track");
  polygon.material->SetFloat("_Multi", 0);
  Frame();
  const Rgba grey = WorldPixel(-1, -1);
  // 0.587 * 255 = 149.7, so all three channels come out near 150.
  EXPECT_NEAR(grey.r, 150, 3);  // luma of pure green
  EXPECT_NEAR(grey.g, grey.r, 2);
  EXPECT_NEAR(grey.b, grey.r, 2);
}

TEST_F(PolygonFrame, SoftEdgeFadesOutsideTheOutline) {
  PolygonRenderer& polygon = AddL();
  // The band reaches one unit out from the outline, so below the bottom edge it ends at y = -3.
  // The fill has no red, which makes the red channel a measure of the white outline alone.
  polygon.outline_width = 1;
  polygon.outline_color = Color(1, 1, 1, 1);
  Frame();
  // Below the bottom edge at y = -2.
  const Rgba near = WorldPixel(-1, -2.1f), far = WorldPixel(-1, -2.8f);
  // An even fade from white to black would give about 0.9 * 255 = 229 at 0.1 units out and 0.2 *
  // 255 = 51 at 0.8. The limits of 180 and 80 leave room on either side.
  EXPECT_GT(near.r, far.r);
  EXPECT_GT(near.r, 180);
  EXPECT_LT(far.r, 80);
  ExpectColor(WorldPixel(-1, -3.5f), kBlack);
  // The band also runs into the notch, just above its floor at y = 0.
  EXPECT_GT(WorldPixel(1.5f, 0.1f).r, 180);
  // This point is 1.5 units from both edges of the notch, beyond the band.
  ExpectColor(WorldPixel(1.5f, 1.5f), kBlack);
}

TEST_F(HeadlessFrame, SavesTheFrameAsPng) {
  camera_->background = Color::FromHex(0x102030);
  AddSprite("car", SolidSprite(16, 16, kRed));
  Frame();
  test_support::ScratchDir dir;
  const std::string path = (dir.path() / "frame.png").string();
  ASSERT_TRUE(backend_->SavePng(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  // The format IMG_Load returns depends on the file, and PixelAt needs bytes in RGBA order, so the
  // picture is converted first.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, kWidth);
  EXPECT_EQ(rgba->h, kHeight);
  // PNG loses nothing, so the colours must match exactly. The row is counted from the top here,
  // which makes no difference at the middle of the picture.
  ExpectColor(PixelAt(*rgba, kWidth / 2, kHeight / 2), kRed, 0);
  ExpectColor(PixelAt(*rgba, 2, 2), {0x10, 0x20, 0x30}, 0);
  SDL_FreeSurface(rgba);
}

TEST_F(HeadlessFrame, PngToAMissingFolderFailsWithANotice) {
  Frame();
  test_support::NoticeCapture notices;
  // Failure is told by the return value and one notice naming the path, so a caller that wants to
  // react must check the result.
  EXPECT_FALSE(backend_->SavePng("/nonexistent-folder/frame.png"));
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("/nonexistent-folder/frame.png"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Particles

class ParticleFrame : public HeadlessFrame {
 protected:
  // The rate is 0, so particles come from bursts alone and tests can compare exact counts. Tests
  // that need a steady flow set the rate themselves.
  ParticleEffect& AddEffect() {
    auto& effect = scene().CreateNode("smoke").AddComponent<ParticleEffect>();
    effect.emission_rate = 0;
    effect.particle_lifetime = 0.5f;
    return effect;
  }
};

TEST_F(ParticleFrame, BurstOnPlayThenStopLetsLiveParticlesFinish) {
  ParticleEffect& effect = AddEffect();
  effect.burst_count = 5;
  EXPECT_FALSE(effect.IsPlaying());
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  Frame();
  EXPECT_EQ(effect.particle_count(), 5);
  effect.Play();  // already playing: no second burst
  Frame();
  EXPECT_EQ(effect.particle_count(), 5);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  Frame();
  EXPECT_EQ(effect.particle_count(), 5) << "stopping does not kill live particles";
  // Three frames have already passed, so 33 in all outlast the lifetime of 0.5 seconds, which is
  // 30 frames.
  engine_->Frames(30);
  EXPECT_EQ(effect.particle_count(), 0);
}

TEST_F(ParticleFrame, EmitsAtItsRateUpToTheCapAndStopsEmittingOnStop) {
  ParticleEffect& effect = AddEffect();
  effect.emission_rate = 30;
  effect.particle_lifetime = 10;
  effect.Play();
  engine_->Frames(60);
  // 60 frames are one second at 30 particles a second, and the long lifetime keeps them all alive.
  // The margin of one allows for a particle falling just before or after the last step.
  EXPECT_NEAR(effect.particle_count(), 30, 1);
  effect.Stop();
  engine_->Frames(30);
  EXPECT_NEAR(effect.particle_count(), 30, 1);
  // About 30 particles are alive when the cap drops to 12, and a rate of 1000 would add some 83 in
  // five frames. A count of exactly 12 shows that the cap wins over both.
  effect.max_particles = 12;
  effect.emission_rate = 1000;
  effect.Play();
  engine_->Frames(5);
  EXPECT_EQ(effect.particle_count(), 12);
}

TEST_F(ParticleFrame, PlayOnAwakeStartsOnceEnabled) {
  ParticleEffect& effect = AddEffect();
  // Set after the component was added, so the effect has to read it later than its creation, by
  // the first frame at the latest.
  effect.play_on_awake = true;
  effect.burst_count = 3;
  Frame();
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.particle_count(), 3);
  effect.node().SetActive(false);
  // Switching the node off stops the effect and drops its particles at once, with no frame in
  // between, unlike Stop(), which lets them live out their time.
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.particle_count(), 0);
  effect.node().SetActive(true);
  Frame();
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleFrame, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  for (const bool world_space : {true, false}) {
    SCOPED_TRACE(world_space);
    ParticleEffect& effect = AddEffect();
    effect.world_space = world_space;
    // With no speed, a constant size and one colour, the particles stay exactly where they were
    // emitted, so a move in the picture can come only from the node.
    effect.start_speed_min = effect.start_speed_max = 0;
    effect.particle_lifetime = 10;
    effect.start_size = effect.end_size = 1;
    effect.start_color = effect.end_color = Color(1, 0, 0, 1);
    effect.burst_count = 4;
    effect.Play();
    Frame();
    effect.node().set_position({2, 0, 0});
    Frame();
    const Rgba at_origin = WorldPixel(0, 0), at_node = WorldPixel(2, 0);
    // The burst was emitted at the origin and the node then moved to x = 2. World-space particles
    // must stay behind and the others follow, so exactly one of the two places is red in each
    // turn.
    EXPECT_EQ(at_origin.r > 100, world_space);
    EXPECT_EQ(at_node.r > 100, !world_space);
    // The old effect is removed and a frame run, so that its long-lived particles cannot show up
    // in the next turn's samples.
    scene().Destroy(&effect.node());
    Frame();
  }
}

TEST(Particles, UseTheirOwnRandomSoHeadlessRunsDecideTheSame) {
  for (const bool draws : {true, false}) {
    std::unique_ptr<RenderBackend> backend;
    if (draws)
      backend = std::make_unique<SoftwareBackend>(kWidth, kHeight);
    else
      backend = std::make_unique<NullBackend>();
    RenderWorld world(std::move(backend));
    TestEngine engine{WithRender(world)};
    engine.engine().AddSystem(world);
    engine.scene().CreateNode("camera").AddComponent<Camera>();
    auto& effect = engine.scene().CreateNode("smoke").AddComponent<ParticleEffect>();
    // A wide spread and a range of speeds give the effect something to draw random numbers for, as
    // the check at the end of the loop needs.
    effect.spread_degrees = 360;
    effect.start_speed_min = 0.5f;
    effect.emission_rate = 100;
    effect.burst_count = 10;
    effect.Play();
    engine.Frames(20);
    // Without drawing nothing is simulated, but the effect still reports that it plays.
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.particle_count() > 0, draws);
    // If the effect had drawn from the engine's stream 0, that stream would have moved on and its
    // next number would differ from the first one of a fresh set with the same seed. Drawing or
    // not drawing may not change what the game decides.
    EXPECT_EQ(engine.services().random->stream(0).NextU32(), RandomStreams(12345).stream(0).NextU32());
  }
}

// ---------------------------------------------------------------------------------------
// Trails

TEST_F(HeadlessFrame, TrailRibbonRunsFromTheGradientStartAtTheNode) {
  auto& trail = scene().CreateNode("trail").AddComponent<Trail>();
  // Ten seconds is far longer than the 31 frames below, so no point expires during the test.
  trail.time = 10;
  trail.start_width = trail.end_width = 1;
  trail.set_gradient(Gradient({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {1, 1}}));
  // Moves the node from x = -2 to x = 1 in steps of 0.1, leaving the head of the ribbon at 1. The
  // sample at 0.9 therefore lies just behind it.
  for (int i = 0; i <= 30; ++i) {
    trail.node().set_position({-2 + 0.1f * i, 0, 0});
    Frame();
  }
  EXPECT_GT(trail.point_count(), 20);
  ExpectColor(WorldPixel(0.9f, 0), kRed, 10);  // near the head: time 0
  const Rgba tail = WorldPixel(-1.9f, 0);
  EXPECT_GT(tail.r, 0);
  EXPECT_LT(tail.r, 250) << "older points move along the gradient";
  EXPECT_GT(tail.b, 0);
  // The ribbon is one unit wide, half of it above the path, so 1.5 up is well clear of it.
  ExpectColor(WorldPixel(0, 1.5f), kBlack);
}

TEST_F(HeadlessFrame, TrailForgetsOldPointsAndClearsWhenReactivated) {
  auto& trail = scene().CreateNode("trail").AddComponent<Trail>();
  trail.time = 0.25f;
  trail.min_vertex_distance = 0.1f;
  // Steps of 0.2 exceed the smallest distance of 0.1, so no frame is skipped for moving too
  // little, and age alone limits the count: 0.25 * 60 = 15.
  for (int i = 0; i < 60; ++i) {
    trail.node().set_position({0.2f * i - 6, 0, 0});
    Frame();
  }
  EXPECT_NEAR(trail.point_count(), 15, 1) << "a quarter second of points at 60 frames per second";
  trail.node().SetActive(false);
  EXPECT_EQ(trail.point_count(), 0);
  trail.node().SetActive(true);
  Frame();
  // One point after coming back means the ribbon starts afresh instead of stretching from where it
  // was switched off.
  EXPECT_EQ(trail.point_count(), 1);
}

// ---------------------------------------------------------------------------------------
// Text

// The smallest box of pixels that differ from the background, in screen pixels (y up).
struct InkBox {
  // The box starts inside out, with huge minimums and maximums of -1, so the first ink pixel sets
  // all four sides and a box that met none still has right below 0. The sides are inclusive, so a
  // height in pixels is top - bottom + 1.
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
  bool empty() const { return right < 0; }
};

InkBox Ink(const SDL_Surface& frame, Rgba background) {
  InkBox box;
  for (int y = 0; y < frame.h; ++y) {
    for (int x = 0; x < frame.w; ++x) {
      const Rgba p = PixelAt(frame, x, y);
      // The three differences are added up, and a sum below 60 counts as background. This drops
      // the faintest smoothed edges: yellow on black at a tenth of its strength gives about 25 +
      // 25 = 50 and is ignored.
      if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) < 60)
        continue;
      const int screen_y = frame.h - 1 - y;
      box = {std::min(box.left, x), std::max(box.right, x), std::min(box.bottom, screen_y),
             std::max(box.top, screen_y)};
    }
  }
  return box;
}

TEST_F(HeadlessFrame, WorldLabelIsPlacedByItsAlignment) {
  auto& label = scene().CreateNode("score").AddComponent<TextLabel>();
  label.text = "12";
  label.font_size = 1.5f;  // 24 pixels
  label.tint = Color(1, 1, 0, 1);
  struct Case {
    TextAlign align;
    int min_left, max_left, min_right, max_right;
  };
  // The node sits at the world origin, which is the middle of the screen at x = 45. The limits say
  // on which side of it the text must lie for each alignment, with a few pixels left for the
  // digits' own margins.
  const int middle = kWidth / 2;
  for (const Case& c : {Case{TextAlign::kLeft, middle, middle + 4, middle + 10, kWidth},
                        Case{TextAlign::kCenter, middle - 20, middle - 4, middle + 4, middle + 20},
                        Case{TextAlign::kRight, 0, middle - 10, middle - 4, middle}}) {
    label.align = c.align;
    Frame();
    const InkBox ink = Ink(frame(), kBlack);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, c.min_left);
    EXPECT_LE(ink.left, c.max_left);
    EXPECT_GE(ink.right, c.min_right);
    EXPECT_LE(ink.right, c.max_right);
    // Centred vertically on the node, about as tall as the digits.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kHeight / 2.0, 4);
    EXPECT_NEAR(ink.top - ink.bottom, 17, 4);
  }
  // The last turn aligned the text to the right, so it ends at the node and leaves this pixel
  // bare.
  ExpectColor(WorldPixel(0, 0), kBlack);
}

TEST(RasterText, KeepsItsPictureUntilTextSizeOrColourChange) {
  TextFonts fonts(FontFiles::InFolder(kFontDir));
  RasterText raster;
  TextLook look{.font_size = 1, .pixels_per_unit = 30, .color = Color(1, 0, 0, 1)};
  // Copies keep each picture alive, so a new one cannot reuse an old one's address.
  const std::shared_ptr<Sprite> first = raster.Update(fonts, "7", look);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pixels_per_unit(), 30);
  look.color.a = 0.2f;           // opacity is applied when drawing
  look.pixels_per_unit = 30.2f;  // still 30 whole pixels
  // Neither change touches the stored picture, so the same pointer has to come back. Were opacity
  // part of the comparison, a fading label would be drawn anew for each step of its fade.
  EXPECT_EQ(raster.Update(fonts, "7", look), first);
  look.pixels_per_unit = 31;
  const std::shared_ptr<Sprite> bigger = raster.Update(fonts, "7", look);
  EXPECT_NE(bigger, first);
  look.color = Color(0, 1, 0, 1);
  const std::shared_ptr<Sprite> green = raster.Update(fonts, "7", look);
  EXPECT_NE(green, bigger);
  EXPECT_NE(raster.Update(fonts, "8", look), green);
  // Empty text has no picture, so whoever draws the result must accept null.
  EXPECT_EQ(raster.Update(fonts, "", look), nullptr);
}

TEST(RasterText, MissingFontLeavesNoPictureAndOneNotice) {
  // Capturing starts before the fonts object exists, so a notice given as early as its
  // construction would be counted too.
  test_support::NoticeCapture notices;
  TextFonts fonts(FontFiles::InFolder("/nonexistent-fonts"));
  RasterText raster;
  EXPECT_EQ(raster.Update(fonts, "1", {.font_size = 1, .pixels_per_unit = 20}), nullptr);
  // The second text fails as well but adds no notice. The failure is reported once for these
  // fonts, not again with each label or frame.
  EXPECT_EQ(raster.Update(fonts, "2", {.font_size = 1, .pixels_per_unit = 20}), nullptr);
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("DejaVuSans.ttf"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Interface, laid out by the interface system on a canvas the size of the screen (scale 1).

class InterfaceFrame : public HeadlessFrame {
 protected:
  InterfaceFrame() {
    canvas_node_ = &scene().CreateNode("Canvas");
    auto& canvas = canvas_node_->AddComponent<Canvas>();
    // A reference equal to the screen makes the scale 1, so the sizes and positions the tests give
    // are screen pixels.
    canvas.reference_resolution = {kWidth, kHeight};
  }

  // A rectangle with its bottom-left corner at (x, y) in screen pixels.
  Node& AddRect(const std::string& name, float x, float y, float w, float h, Node* parent = nullptr) {
    Node& node = scene().CreateNode(name, parent ? parent : canvas_node_);
    auto& rect = node.AddComponent<RectTransform>();
    // Anchor and pivot at the bottom-left corner make the anchored position the distance between
    // the parent's corner and this one's.
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {w, h};
    if (parent) {
      // This rectangle comes from the parent's last layout, so a frame must have run since the
      // parent was added. For content at (0, 30) in a viewport at (20, 20) the position becomes
      // (-20, 10).
      const ScreenRect p = parent->GetComponent<RectTransform>()->screen_rect();
      rect.set_anchored_position({x - p.x, y - p.y});
    } else {
      rect.set_anchored_position({x, y});
    }
    return node;
  }

  Node* canvas_node_ = nullptr;
};

TEST_F(InterfaceFrame, ImageFillsItsRectangleOverTheWorld) {
  AddSprite("car", SolidSprite(160, 160, kRed));  // covers the whole view
  // The panel covers x from 10 to 40 and y from 10 to 30. The samples sit one or two pixels to
  // either side of its edges, so a shift of a few pixels fails the test.
  Image& image = AddRect("panel", 10, 10, 30, 20).AddComponent<Image>();
  image.tint = Color(0, 1, 0, 1);
  Frame();
  ExpectColor(ScreenPixel(11, 11), kGreen);
  ExpectColor(ScreenPixel(38, 28), kGreen);
  ExpectColor(ScreenPixel(8, 20), kRed);
  ExpectColor(ScreenPixel(42, 20), kRed);
  ExpectColor(ScreenPixel(25, 32), kRed);
}

TEST_F(InterfaceFrame, FillAmountCropsFromTheLeft) {
  Image& image = AddRect("bar", 10, 10, 40, 10).AddComponent<Image>();
  image.sprite = SolidSprite(4, 4, {255, 255, 255, 255});
  // A quarter of 40 pixels is 10, so the bar covers x from 10 to 20: 15 is filled and 25 is not.
  image.fill_amount = 0.25f;
  Frame();
  ExpectColor(ScreenPixel(15, 15), {255, 255, 255});
  ExpectColor(ScreenPixel(25, 15), kBlack);
  image.fill_amount = 0;
  Frame();
  ExpectColor(ScreenPixel(15, 15), kBlack);
}

TEST_F(InterfaceFrame, PicturesTurnWithTheirNode) {
  Node& bar = AddRect("bar", 20, 30, 40, 10);  // centred on (40, 35)
  bar.AddComponent<Image>().sprite = SolidSprite(4, 4, {255, 255, 255, 255});
  // The picture turns about the middle of its rectangle, although AddRect puts the pivot in the
  // corner. A bar of 40x10 around (40, 35) becomes 10x40, covering x from 35 to 45 and y from 15
  // to 55.
  bar.set_local_rotation(platform::Quat::AxisAngle({0, 0, 1}, 90));
  Frame();
  ExpectColor(ScreenPixel(40, 52), {255, 255, 255});  // now upright
  ExpectColor(ScreenPixel(40, 18), {255, 255, 255});
  ExpectColor(ScreenPixel(25, 35), kBlack);
  ExpectColor(ScreenPixel(55, 35), kBlack);
}

TEST_F(InterfaceFrame, RoundedCornersLeaveTheCornerPixelsOut) {
  Image& image = AddRect("button", 10, 10, 40, 30).AddComponent<Image>();
  // The bottom-left curve is centred on (20, 20). The corner pixel at 10.5 is 9.5 * 1.414 = 13.4
  // away from it, more than the radius, so it stays empty. At y = 25 the left edge is straight and
  // filled right to the side.
  image.corner_radius = 10;
  Frame();
  ExpectColor(ScreenPixel(10.5f, 10.5f), kBlack);
  ExpectColor(ScreenPixel(49.5f, 39.5f), kBlack);
  ExpectColor(ScreenPixel(30, 25), {255, 255, 255});
  ExpectColor(ScreenPixel(10.5f, 25), {255, 255, 255});
}

TEST_F(InterfaceFrame, LaterInTheTreeAndHigherCanvasesDrawOnTop) {
  AddRect("under", 10, 10, 30, 30).AddComponent<Image>().tint = Color(1, 0, 0, 1);
  AddRect("over", 20, 20, 30, 30).AddComponent<Image>().tint = Color(0, 0, 1, 1);
  Frame();
  ExpectColor(ScreenPixel(30, 30), kBlue);
  Node& popup = scene().CreateNode("Popup");
  popup.AddComponent<Canvas>().reference_resolution = {kWidth, kHeight};
  popup.GetComponent<Canvas>()->sort_order = 1;
  Node& cover = scene().CreateNode("cover", &popup);
  // Stretched with a size of zero, the rectangle takes on its parent's whole area, so green covers
  // the screen wherever the popup is on top.
  cover.AddComponent<RectTransform>().stretch = true;
  cover.GetComponent<RectTransform>()->size = {0, 0};
  cover.AddComponent<Image>().tint = Color(0, 1, 0, 1);
  // The popup was created later and has order 1, so it would win by its place in the scene. Blue
  // can stay on top only because order 2 is compared first.
  canvas_node_->GetComponent<Canvas>()->sort_order = 2;
  Frame();
  ExpectColor(ScreenPixel(30, 30), kBlue);  // the canvas of higher order is on top
}

TEST_F(InterfaceFrame, ScrollViewClipsItsContent) {
  Node& viewport = AddRect("viewport", 20, 20, 40, 40);
  viewport.AddComponent<ScrollView>();
  Frame();  // lays the viewport out so its child can be placed against it
  // The content spans x from 0 to 90 while the viewport shows 20 to 60. The samples at 10 and 70
  // lie on the content but outside the viewport, so black there proves the clipping.
  AddRect("content", 0, 30, 90, 10, &viewport).AddComponent<Image>();
  Frame();
  ExpectColor(ScreenPixel(30, 35), {255, 255, 255});
  ExpectColor(ScreenPixel(10, 35), kBlack);
  ExpectColor(ScreenPixel(70, 35), kBlack);
}

TEST_F(InterfaceFrame, TextSitsInItsRectangleByAlignment) {
  Node& node = AddRect("label", 0, 100, kWidth, 40);
  UiText& text = node.AddComponent<UiText>();
  text.text = "HI";
  text.font_size = 20;
  text.tint = Color(1, 1, 1, 1);
  struct Case {
    TextAlign align;
    float vertical;
    int min_left, max_right, min_bottom, max_top;
  };
  // The label's rectangle spans the full width and y from 100 to 140. A vertical value of 0.5
  // centres the text and 1 moves it to the top, which is why the last case wants its ink at 120 or
  // higher.
  for (const Case& c : {Case{TextAlign::kLeft, 0.5f, 0, 30, 105, 135},
                        Case{TextAlign::kRight, 0.5f, 60, kWidth - 1, 105, 135},
                        Case{TextAlign::kCenter, 1, 25, 65, 120, 139}}) {
    text.align = c.align;
    text.vertical_align = c.vertical;
    Frame();
    const InkBox ink = Ink(frame(), kBlack);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, c.min_left);
    EXPECT_LE(ink.right, c.max_right);
    EXPECT_GE(ink.bottom, c.min_bottom);
    EXPECT_LE(ink.top, c.max_top);
  }
}

TEST_F(InterfaceFrame, TextIsDrawnCrispAtTheCanvasScale) {
  // The same label on a canvas made for half this screen is drawn twice as large.
  canvas_node_->GetComponent<Canvas>()->reference_resolution = {kWidth / 2.0f, kHeight / 2.0f};
  // The canvas scale is 2, so positions and sizes are given in half pixels of the screen: a font
  // size of 10 comes out as 20 pixels.
  UiText& text = AddRect("label", 0, 40, kWidth / 2.0f, 20).AddComponent<UiText>();
  text.text = "H";
  text.font_size = 10;
  text.align = TextAlign::kLeft;
  Frame();
  const InkBox ink = Ink(frame(), kBlack);
  ASSERT_FALSE(ink.empty());
  EXPECT_NEAR(ink.top - ink.bottom + 1, 15, 2) << "an H of 20 pixels is about 15 pixels tall";
  // Full-ink pixels inside the stem: the glyph was drawn at its size, not stretched.
  EXPECT_EQ(PixelAt(frame(), ink.left + 1, kHeight - 1 - (ink.top + ink.bottom) / 2).r, 255);
}

// ---------------------------------------------------------------------------------------
// Backends

TEST(NullBackend, DrawsNothingButKeepsTheScreenSize) {
  RenderWorld world(std::make_unique<NullBackend>(Vec2{300, 400}));
  TestEngine engine{WithRender(world)};
  engine.engine().AddSystem(world);
  engine.scene().CreateNode("car").AddComponent<SpriteRenderer>().sprite = SolidSprite(4, 4, kRed);
  engine.Frame();
  EXPECT_EQ(world.screen_size(), (Vec2{300, 400}));
  // The sprite exists and the frame ran, yet nothing was uploaded, so game logic can run without
  // any graphics device.
  EXPECT_EQ(world.textures().size(), 0u);
}

TEST(SoftwareBackend, MapsWindowPointsToScreenPixelsWithYUp) {
  SoftwareBackend backend(kWidth, kHeight);
  // Window points count down from the top while screen pixels count up from the bottom, so the
  // window's origin maps to the full height, 160.
  const Vec2 top_left = backend.screen_mapping().WindowToScreen({0, 0});
  EXPECT_EQ(top_left, (Vec2{0, kHeight}));
}

// SDL's offscreen video driver opens windows without any display server.
TEST(WindowBackend, LetterboxesTheViewWhenTheWindowIsResized) {
  // Set before Open, because SDL chooses its video driver when video starts.
  test_support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  test_support::NoticeCapture notices;
  std::unique_ptr<WindowBackend> backend = WindowBackend::Open("Drift Hook");
  // A machine without this driver skips the test instead of failing it. Reading the first notice
  // relies on Open giving one whenever it returns null.
  if (!backend) GTEST_SKIP() << "no offscreen video here: " << notices.notices().front();
  WindowBackend& window = *backend;
  const SDL_Point first = window.output_size();
  EXPECT_LT(first.x, first.y) << "portrait by default";
  SDL_SetWindowSize(window.window(), 1000, 800);
  // Lets SDL process the resize before the view is read.
  SDL_PumpEvents();
  // The view for 1000x800 is wider than 9:16, so it is 800 * 9 / 16 = 450 wide, with bars of (1000
  // - 450) / 2 = 275 on both sides.
  const SDL_Rect view = window.view();
  EXPECT_EQ(view.w, 450);
  EXPECT_EQ(view.h, 800);
  EXPECT_EQ(view.x, 275);
  EXPECT_EQ(view.y, 0);
  // A click at the top middle of the window is the top middle of the game view.
  const Vec2 top_middle = window.screen_mapping().WindowToScreen({500, 0});
  // The left bar is taken off first, 500 - 275 = 225, and the top of the window becomes the top of
  // the view at 800.
  EXPECT_NEAR(top_middle.x, 225, 1);
  EXPECT_NEAR(top_middle.y, 800, 1);

  // The world takes over the window here, so `backend` is empty from this point on and the window
  // is reached through the world.
  RenderWorld world(std::move(backend));
  EXPECT_EQ(world.screen_size(), (Vec2{450, 800}));
  TestEngine engine{WithRender(world)};
  engine.engine().AddSystem(world);
  engine.scene().CreateNode("camera").AddComponent<Camera>();
  engine.scene().CreateNode("car").AddComponent<SpriteRenderer>().sprite = SolidSprite(16, 16, kRed);
  engine.Frames(2);
  // Without a GPU the window's frame is drawn by our own rasterizer, which needs no textures.
  if (const SDL_Surface* frame = world.backend().software_target()) {
    // The target spans the whole window with its bars, hence 1000 and not the view's 450. Row 400
    // and column 500 are its middle, where the car stands.
    ASSERT_EQ(frame->w, 1000);
    Uint32 centre;
    std::memcpy(&centre, static_cast<const Uint8*>(frame->pixels) + 400 * frame->pitch + 500 * 4, 4);
    Uint8 r, g, b;
    // The window's pixel format is SDL's choice, so the value is decoded through the surface's own
    // format. PixelAt would assume red first.
    SDL_GetRGB(centre, frame->format, &r, &g, &b);
    EXPECT_EQ(r, kRed.r);
    EXPECT_EQ(b, kRed.b);
  } else {
    // Two frames drew the same sprite, so one texture shows it was uploaded once and used again.
    EXPECT_EQ(world.textures().size(), 1u);
  }
}

TEST(WindowBackend, WithoutADisplayReportsOneLineAndReturnsNothing) {
  // With both display variables and the driver name cleared, SDL is left without a display to
  // open, whatever the machine running the test has set.
  test_support::ScopedEnv no_x("DISPLAY", nullptr);
  test_support::ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
  test_support::ScopedEnv no_driver("SDL_VIDEODRIVER", nullptr);
  test_support::NoticeCapture notices;
  EXPECT_EQ(WindowBackend::Open("Drift Hook"), nullptr);
  // Exactly one notice and a null result let the caller go on without a window, and the notice has
  // to mention the display so that the cause is clear.
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("display"), std::string::npos);
}

}  // namespace
}  // namespace platform
