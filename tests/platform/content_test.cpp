/*
 * Loads scenes and templates from JSON files and checks the nodes and components built from them,
 * as well as the error text for files that must be refused. Small component types made for these
 * tests are registered next to the engine's own; their fields cover plain values, lists,
 * references, templates and assets, some with rules attached. ContentTest joins the registry, a
 * ContentLibrary on the test data and a TestEngine, whose scene receives what is loaded. Malformed
 * files run through one parameterised test, which also checks that a failed load leaves no roots
 * and that the library still works.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/load_scene_file.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/scene.h"
#include "support/test_engine.h"

using namespace platform;
using test_support::TestEngine;
using testing::HasSubstr;

namespace {

// A minimal asset that keeps the name it was loaded by, so a test can tell which one a field
// received.
struct FakeSprite {
  std::string name;
};

// An interface a component can stand for, as an audio source does for the game.
class Sound {
 public:
  virtual ~Sound() = default;
};
// Being both a Component and a Sound, it can be attached to a node and also be found for a field
// that asks for a Sound.
class Speaker : public Component, public Sound {};

// Gathers the kinds of value a file can fill in: plain values, vectors, colours, curves, lists,
// nodes and components held by Ref or by raw pointer, templates and a shared asset.
class Gadget : public Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec3 offset;
  Color tint;
  Curve fade;
  std::vector<Vec3> points;
  std::vector<Color> colors;
  Ref<Node> target;
  Node* raw_target = nullptr;
  Sound* voice = nullptr;
  Ref<Gadget> buddy;
  Template piece;
  std::vector<Template> pieces;
  std::shared_ptr<FakeSprite> sprite;

  // The registry gets this setter for count instead of the member, so filling a field through a
  // method is tested too.
  void set_count(int value) { count = value; }

  // What the creation call saw: fields must be set by then.
  int count_at_awake = -1;
  Node* target_at_awake = nullptr;
  // Records the fields as they are at this moment. If count were filled in only after creation,
  // the record would show its default of 0 and not the file's 3.
  void Awake() override {
    count_at_awake = count;
    target_at_awake = target.get();
  }
};

class Spline : public Component {
 public:
  float distance_per_point = 0.5f;
  std::vector<Color> list_color;
  Ref<Node> anchor;
};

// Its rule compares two fields, so it can be checked only once both have been read.
class Range : public Component {
 public:
  float min = 0, max = 1;
};

// Binds the names used in the files to the types above. A field may be given as a member pointer,
// a setter method or a callable, and these registrations use all three.
void RegisterTestComponents(ComponentRegistry& registry) {
  registry.Add<Gadget>("Gadget")
      .Field("flag", &Gadget::flag)
      .Field("count", &Gadget::set_count)
      .Field("speed", &Gadget::speed)
      .Field("label", [](Gadget& g, const std::string& label) { g.label = label; })
      .Field("offset", &Gadget::offset)
      .Field("tint", &Gadget::tint)
      .Field("fade", &Gadget::fade)
      .Field("points", &Gadget::points)
      .Field("colors", &Gadget::colors)
      .Field("target", &Gadget::target)
      .Field("raw_target", &Gadget::raw_target)
      .Field("voice", &Gadget::voice)
      .Field("buddy", &Gadget::buddy)
      .Field("piece", &Gadget::piece)
      .Field("pieces", &Gadget::pieces)
      .Field("sprite", &Gadget::sprite);
  registry.Add<Speaker>("Speaker");
  // Each field carries a rule of its own: a finite number above 0, a list of at least two colours
  // and a reference that must be present.
  registry.Add<Spline>("Spline")
      .Field("distance_per_point", &Spline::distance_per_point, PositiveFinite())
      .Field("list_color", &Spline::list_color, MinSize{2})
      .Field("anchor", &Spline::anchor, Required);
  // The check sees the finished object and returns the text to report when the rule is broken;
  // equal ends are allowed.
  registry.Add<Range>("Range")
      .Field("min", &Range::min)
      .Field("max", &Range::max)
      .Validate([](const Range& r) { return r.min <= r.max ? "" : "min must not be greater than max"; });
}

// Goes from the asset directory up to its parent and down into the test data, so these files stay
// apart from the game's own.
std::filesystem::path ContentDir() {
  return std::filesystem::path(DRIFT_SOURCE_ASSET_DIR).parent_path() / "tests" / "data" / "content";
}

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    // The library was already built on this registry when these calls run, so it has to see types
    // that are added later.
    RegisterEngineComponents(registry);
    RegisterTestComponents(registry);
    // Knows a single sprite. For any other name it returns null and puts the reason in error,
    // which then appears in the loader's message after the sprite's name.
    library.RegisterAssetKind<FakeSprite>("sprite", [](const std::string& name, std::string& error) {
      if (name == "sprites/gem") return std::make_shared<FakeSprite>(FakeSprite{name});
      error = "no such sprite";
      return std::shared_ptr<FakeSprite>();
    });
  }

  Scene& scene() { return t.scene(); }
  // Uses EXPECT because ASSERT macros return without a value and so cannot stand in a function
  // that returns one. A failure is reported with the library's reason.
  Template MustGetTemplate(const std::string& name) {
    std::string error;
    Template found = library.GetTemplate(name, error);
    EXPECT_TRUE(found) << error;
    return found;
  }
  // Returns the newest root, which after a successful load is the one the file added.
  Node& MustLoadScene(const std::string& name) {
    std::string error;
    EXPECT_TRUE(LoadSceneFile(scene(), name, library, error)) << error;
    return *scene().roots().back();
  }

  ComponentRegistry registry;
  ContentLibrary library{ContentDir(), registry};
  TestEngine t;  // destroyed first: the library outlives the scene
};

TEST_F(ContentTest, SceneFillsEveryKindOfField) {
  Node& root = MustLoadScene("main");
  Node* arena = scene().Find("Scene/Arena");
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->tag(), "Ground");
  EXPECT_EQ(arena->local_position(), Vec3(1, 2, 0));
  EXPECT_NEAR(arena->local_rotation().EulerZ(), 90, 1e-3);
  EXPECT_EQ(arena->local_scale(), Vec3(2, 3, 1));
  // Find reaches Post although the file switches it off.
  EXPECT_FALSE(scene().Find("Scene/Arena/Post")->active_self());

  Node* everything = root.FindChild("Everything");
  ASSERT_NE(everything, nullptr);
  const Gadget* g = everything->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, 7);
  EXPECT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->label, "hello");
  EXPECT_EQ(g->offset, Vec3(1, 2, 3));
  // The alpha of 128 / 255 is about 0.502, so an exact comparison tells it from a plain 0.5.
  EXPECT_EQ(g->tint, Color(1, 0, 0, 128 / 255.0f));
  ASSERT_EQ(g->fade.keys().size(), 2u);
  EXPECT_EQ(g->fade.keys()[0].out_tangent, 1);
  EXPECT_EQ(g->fade.keys()[1].value, 2);
  EXPECT_EQ(g->points, (std::vector<Vec3>{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(g->colors, (std::vector<Color>{{0, 1, 0, 1}, {0, 0, 1, 0.5f}}));
  ASSERT_NE(g->sprite, nullptr);
  EXPECT_EQ(g->sprite->name, "sprites/gem");

  // References: relative to the file's root, absolute from the scene's root, a component found
  // through an interface, and a node's own component.
  EXPECT_EQ(g->target.get(), scene().Find("Scene/Arena/Post"));
  EXPECT_EQ(g->raw_target, arena);
  // The field must point at the Speaker's Sound base, which may lie at a different address from
  // its Component base, so the loader has to convert the pointer properly.
  EXPECT_EQ(g->voice, static_cast<Sound*>(scene().Find("Scene/Arena/Horn")->GetComponent<Speaker>()));
  EXPECT_EQ(g->buddy.get(), g);
  EXPECT_EQ(g->piece.name(), "wheel");
  ASSERT_EQ(g->pieces.size(), 2u);
  // An empty entry keeps its place in the list, which leaves ring_a at index 1.
  EXPECT_FALSE(g->pieces[0]);
  EXPECT_EQ(g->pieces[1].name(), "ring_a");
  EXPECT_FALSE(everything->GetComponent<Speaker>()->enabled());

  Node* car = root.FindChild("PlayerCar");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->local_position(), Vec3(5, 0, 0));
  EXPECT_EQ(car->GetComponent<Gadget>()->count, 3);
}

TEST_F(ContentTest, TemplateCopiesAreIndependentAndFilledBeforeCreation) {
  const Template car = MustGetTemplate("car");
  Node& first = car.Instantiate(scene());
  Node& second = car.Instantiate(scene(), Vec3{4, 0, 0}, Quat::Identity());
  ASSERT_NE(&first, &second);
  for (Node* copy : {&first, &second}) {
    const Gadget* g = copy->GetComponent<Gadget>();
    // Awake already saw the file's count and this copy's own Body, so values and references were
    // in place before the creation call ran.
    EXPECT_EQ(g->count_at_awake, 3);
    EXPECT_EQ(g->target_at_awake, copy->FindChild("Body"));
  }
  // A rename in one copy must not show in the other; shared nodes would make the second lookup
  // fail.
  first.FindChild("Body")->set_name("Dented");
  EXPECT_NE(second.FindChild("Body"), nullptr);
}

TEST_F(ContentTest, NestedTemplatesResolveWithinTheirOwnCopy) {
  Node& car = MustGetTemplate("car").Instantiate(scene());
  Node* front = car.FindChild("FrontWheel");
  Node* rear = car.FindChild("RearWheel");
  ASSERT_TRUE(front && rear);
  EXPECT_EQ(front->local_position(), Vec3(0, 1, 0));
  EXPECT_EQ(rear->local_position(), Vec3(0, -1, 0));
  // Each wheel's "Hub" is its own; the car reaches into a copy by its overridden name.
  EXPECT_EQ(front->GetComponent<Gadget>()->target.get(), front->FindChild("Hub"));
  EXPECT_EQ(rear->GetComponent<Gadget>()->target.get(), rear->FindChild("Hub"));
  const Gadget* body = car.GetComponent<Gadget>();
  // The car's own fields reach into different wheels: raw_target to the rear one's Hub, buddy to
  // the front one's Gadget.
  EXPECT_EQ(body->raw_target, rear->FindChild("Hub"));
  EXPECT_EQ(body->buddy.get(), front->GetComponent<Gadget>());
}

TEST_F(ContentTest, TemplatesMayNameEachOtherInFields) {
  // ring_a names ring_b, which copies ring_a in place: only a copy in place can make a cycle.
  Node& ring = MustGetTemplate("ring_a").Instantiate(scene());
  const Gadget* g = ring.GetComponent<Gadget>();
  // Both templates are used below, so an empty one has to end the test here.
  ASSERT_TRUE(g->piece && g->pieces.at(0));
  EXPECT_EQ(g->pieces[0].Instantiate(scene()).name(), "RingA");
  // RingB brings a copy of ring_a as its child. That copy only names ring_b in a field, which
  // builds no further node, so the nesting ends there.
  Node& other = g->piece.Instantiate(scene());
  EXPECT_EQ(other.name(), "RingB");
  EXPECT_EQ(other.child(0)->name(), "RingA");
}

// Reads the values back through the components' getters, so it checks the state they hold after
// loading and not just that the fields were accepted.
TEST_F(ContentTest, EngineComponentsReadTheirFields) {
  Node& body = MustGetTemplate("physics_body").Instantiate(scene());
  EXPECT_TRUE(body.GetComponent<RigidBody>()->freeze_rotation());
  const BoxCollider* box = body.GetComponent<BoxCollider>();
  EXPECT_EQ(box->size(), Vec3(2, 1, 0));
  EXPECT_TRUE(box->is_trigger());
  EXPECT_EQ(box->offset(), Vec3(0, 0.5f, 0));
  const EdgeCollider* edge = body.GetComponent<EdgeCollider>();
  EXPECT_EQ(edge->points(), (std::vector<Vec3>{{0, 0}, {1, 0}}));
  EXPECT_TRUE(edge->loop());
}

// The scene to load and a part of the error it must give. Matching only a part lets a case leave
// out the start of the path or the end of the sentence.
struct Malformed {
  const char* scene;
  const char* message;
};
// GoogleTest finds this overload by the argument's type and shows the scene name in its output
// instead of the struct's raw bytes.
void PrintTo(const Malformed& m, std::ostream* out) {
  *out << m.scene;
}

class MalformedContentTest : public ContentTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedContentTest, IsRejectedNamingFileAndPlace) {
  std::string error;
  // The name goes to the loader unchanged, so a case can also test a bad name, such as one that
  // climbs out of the scene directory, and not only a bad file.
  EXPECT_FALSE(LoadSceneFile(scene(), GetParam().scene, library, error));
  EXPECT_THAT(error, HasSubstr(GetParam().message));
  // The error must fit on one line.
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_TRUE(scene().roots().empty());
  // Nothing of the failed load stays behind: good content still loads.
  MustGetTemplate("car");
}

// Paths such as /children/0/components/0/type lead by key and index from the top of the file to
// the fault. A fault inside a template is reported against the template's file: for the cycle that
// is cycle_b.json, whose child asks for cycle_a while cycle_a is still being read.
INSTANTIATE_TEST_SUITE_P(
    Corpus, MalformedContentTest,
    ::testing::Values(
        Malformed{"bad_syntax", "content/scenes/bad_syntax.json: line 4, column 18: syntax error"},
        Malformed{"duplicate_key",
                  "content/scenes/duplicate_key.json: key \"tag\" appears twice in one object"},
        Malformed{"unknown_component",
                  "content/scenes/unknown_component.json: /children/0/components/0/type: unknown component "
                  "type \"Nope\""},
        Malformed{"unknown_field",
                  "unknown_field.json: /components/0/sped: unknown field \"sped\" for Gadget"},
        Malformed{"wrong_type", "wrong_type.json: /components/0/count: must be a whole number"},
        Malformed{"missing_required",
                  "missing_required.json: /components/0: missing required field \"anchor\" for Spline"},
        Malformed{
            "dangling_node",
            "dangling_node.json: /components/0/target: node \"A/B\" not found: \"A\" has no child \"B\""},
        Malformed{"dangling_component",
                  "dangling_component.json: /components/0/voice: node \"A\" has no Sound"},
        Malformed{
            "missing_template",
            "missing_template.json: /components/0/pieces/1: template \"track/missing\" not found: no file /"},
        Malformed{
            "template_cycle",
            "content/templates/cycle_b.json: /children/0/template: template \"cycle_a\" includes itself: "
            "cycle_a -> cycle_b -> cycle_a"},
        Malformed{
            "zero_spacing",
            "zero_spacing.json: /components/0/distance_per_point: must be a finite number greater than 0"},
        Malformed{"one_colour", "one_colour.json: /components/0/list_color: must hold at least 2 items"},
        Malformed{
            "escaping_name",
            "escaping_name.json: /children/0/template: template name \"../scenes/main\" is not allowed"},
        Malformed{"absolute_in_template",
                  "content/templates/bad/absolute.json: /components/0/target: absolute node path "
                  "\"/Scene/Arena\" is only allowed in scene files"},
        Malformed{"broken_rule", "broken_rule.json: /components/0: min must not be greater than max"},
        Malformed{"missing_sprite",
                  "missing_sprite.json: /components/0/sprite: sprite \"sprites/nope\": no such"},
        Malformed{"flat_box",
                  "flat_box.json: /components/0/size: must have a width and height greater than 0"},
        Malformed{"no_such_scene", "content/scenes/no_such_scene.json: no such file"},
        Malformed{"../templates/car", "scene name \"../templates/car\" is not allowed"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so other characters are
      // replaced: ../templates/car becomes ___templates_car. Two scene names must not end up the
      // same, as names within a suite have to be unique.
      std::string name;
      for (char c : std::string(info.param.scene))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
