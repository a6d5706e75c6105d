#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/column_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "support/test_engine.h"

namespace platform {
namespace {

using test_support::TestEngine;

void ExpectRect(ScreenRect r, ScreenRect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

// A 720x1280 canvas shown on a 360x640 screen (scale 0.5), with scripted pointer input.
class UiTest : public ::testing::Test {
 protected:
  // The services passed to t hold the addresses of input and ui, so both must be declared before t
  // and outlive it.
  UiTest() : t(Wired(input, ui)) {
    t.engine().AddSystem(input);
    t.engine().AddSystem(ui);
    input.SetDriver(&script);
    // Read through a function, so a test can resize the screen by assigning to screen and running
    // another frame.
    ui.SetScreenSizeSource([this] { return screen; });
    canvas_node = &scene().CreateNode("Canvas");
    canvas = &canvas_node->AddComponent<Canvas>();
  }
  static Services Wired(Input& in, UiSystem& u) {
    Services s;
    s.input = &in;
    s.ui = &u;
    return s;
  }

  Scene& scene() { return t.scene(); }
  // A null parent means the canvas. Anchor and pivot keep their centred defaults, so anchored
  // counts from the parent's middle until a test changes them. Containers that only arrange
  // children pass false for image.
  RectTransform& Element(std::string name, Node* parent, Vec2 size, Vec2 anchored = {}, bool image = true) {
    Node& node = scene().CreateNode(std::move(name), parent ? parent : canvas_node);
    auto& rect = node.AddComponent<RectTransform>();
    rect.size = size;
    rect.set_anchored_position(anchored);
    if (image) node.AddComponent<Image>();
    return rect;
  }
  Button& MakeButton(std::string name, Node* parent = nullptr, Vec2 anchored = {}) {
    Node& node = Element(std::move(name), parent, {200, 100}, anchored).node();
    auto& button = node.AddComponent<Button>();
    // Looks the name up when clicked and appends it, so clicks records both which buttons fired
    // and in what order. The node reference stays valid only while the scene keeps the node.
    button.add_listener([this, &node] { clicks.push_back(node.name()); });
    return button;
  }

  // Each key pressed and let go, and a frame after each, as the window hands them to the input.
  void Keys(std::initializer_list<SDL_Scancode> keys, bool let_go = true) {
    for (const SDL_Scancode key : keys) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = key;
      input.HandleSdlEvent(e, mapping);
      t.Frame();
      if (!let_go) continue;
      e.type = SDL_KEYUP;
      input.HandleSdlEvent(e, mapping);
      t.Frame();
    }
  }

  // Samples are stamped with the frame about to run, so add them before calling t.Frame().
  long now() { return t.services().time.frame; }
  // Runs a frame with the pointer down at p (a press, or a move while held).
  void Hold(Vec2 p) {
    script.Add({now(), true, p});
    t.Frame();
  }
  void Up(Vec2 p) {
    script.Add({now(), false, p});
    t.Frame();
  }
  // Takes two frames, one for the press and one for the release, so whatever a test checks next is
  // the state after the release frame.
  void Tap(Vec2 p) {
    Hold(p);
    Up(p);
  }
  // A press at `from`, moved in equal steps to `to` and released there.
  void DragAcross(Vec2 from, Vec2 to, int steps) {
    Hold(from);
    // Each point is worked out from the start, so the last one is exactly `to`. From x 200 to 150
    // in 5 steps, the pointer is held at 200, 190, 180, 170, 160 and 150, then released at 150:
    // seven frames.
    for (int i = 1; i <= steps; ++i) Hold(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }

  Input input;
  UiSystem ui;
  ScriptedInput script;
  TestEngine t;
  Vec2 screen{360, 640};
  const ScreenMapping mapping{{0, 0}, {360, 640}, {360, 640}, {720, 1280}};
  Node* canvas_node = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

// ---- Layout ----

TEST_F(UiTest, RectAnchoredTopRightLandsOnScreenPixels) {
  RectTransform& badge = Element("badge", nullptr, {100, 50}, {-20, -10});
  // The pivot lands at canvas (720 - 20, 1280 - 10) = (700, 1270). The box reaches 100 left and 50
  // down from it, to (600, 1220), and half of that is the expected (300, 610).
  badge.anchor = badge.pivot = {1, 1};
  t.Frame();
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 0.5f);
  ExpectRect(badge.screen_rect(), {300, 610, 50, 25});
  EXPECT_FLOAT_EQ(badge.node().position().x, 350);  // the node sits at its pivot's pixel
  EXPECT_FLOAT_EQ(badge.node().position().y, 635);
}

TEST_F(UiTest, ScaleFactorBlendsWidthAndHeightMatch) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // At 1440x1280 the width ratio is 2 and the height ratio 1. A match of 0 takes the width, 1
  // takes the height, and 0.5 gives their geometric mean, the square root of 2, not the average
  // 1.5.
  for (const Case& c : {Case{{360, 640}, 0.5f, 0.5f}, Case{{1080, 1920}, 0, 1.5f}, Case{{1440, 1280}, 0, 2},
                        Case{{1440, 1280}, 1, 1}, Case{{1440, 1280}, 0.5f, 1.41421356f}}) {
    canvas->match_width_or_height = c.match;
    screen = c.screen;
    t.Frame();
    EXPECT_NEAR(canvas->scale_factor(), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(UiTest, StretchFillsTheParentInsideMarginsAndChildrenHangFromIt) {
  RectTransform& panel = Element("panel", nullptr, {20, 40});
  // With stretch on, size holds the margin on each side: 720 - 2 * 20 = 680 and 1280 - 2 * 40 =
  // 1200. The corner child then starts at (20 + 10, 40 + 10) = (30, 50) units, or (15, 25) pixels.
  panel.stretch = true;
  RectTransform& corner = Element("corner", &panel.node(), {100, 100}, {10, 10});
  corner.anchor = corner.pivot = {0, 0};
  t.Frame();
  EXPECT_EQ(panel.rect_size(), (Vec2{680, 1200}));
  ExpectRect(panel.screen_rect(), {10, 20, 340, 600});
  ExpectRect(corner.screen_rect(), {15, 25, 50, 50});
}

TEST_F(UiTest, NodeScaleFromAnimationsScalesTheScreenRect) {
  RectTransform& pulse = Element("pulse", nullptr, {200, 100});
  // Scaling works about the pivot, here the centre: the 100x50 pixel box doubles around (180,
  // 320), so its corner moves from (130, 295) to (80, 270).
  pulse.node().set_local_scale({2, 2, 1});
  t.Frame();
  ExpectRect(pulse.screen_rect(), {80, 270, 200, 100});
}

TEST_F(UiTest, APositionSetByCodeIsKeptAndTheLayoutGoesOnFromIt) {
  RectTransform& label = Element("label", nullptr, {100, 40});
  t.Frame();
  label.node().set_position({100, 200, 0});  // a name label placed at a screen point
  // Extra frames show that later layout passes don't pull the node back. The later shift of 20
  // canvas units then moves it 10 pixels, from 100 to 110.
  t.Frames(2);
  EXPECT_FLOAT_EQ(label.node().position().x, 100);
  EXPECT_FLOAT_EQ(label.node().position().y, 200);
  ExpectRect(label.screen_rect(), {75, 190, 50, 20});

  // The layout still owns the node: its anchored position now counts from there.
  label.set_anchored_position(label.anchored_position() + Vec2{20, 0});
  t.Frame();
  EXPECT_FLOAT_EQ(label.node().position().x, 110);
}

TEST_F(UiTest, ALocalPositionSetAfterReparentingIsKept) {
  RectTransform& item = Element("item", nullptr, {300, 300}, {-200, 0});
  RectTransform& marker = Element("marker", nullptr, {50, 50}, {0, 400});
  t.Frame();
  marker.node().SetParent(&item.node());
  // Must follow SetParent, since a local position is relative to the current parent. It replaces
  // the offset the marker had on the canvas, and x = 0 puts it on the item's centre line.
  marker.node().set_local_position({0, 150, 0});
  t.Frame();
  EXPECT_EQ(marker.node().local_position(), (Vec3{0, 150, 0}));
  EXPECT_FLOAT_EQ(marker.screen_rect().center().x, item.screen_rect().center().x);
}

TEST_F(UiTest, ARowLinesUpItsChildrenAndFitsItsWidth) {
  RectTransform& row = Element("row", nullptr, {0, 200}, {}, false);
  row.anchor = row.pivot = {0, 0.5f};
  auto& layout = row.node().AddComponent<RowLayout>();
  layout.padding = 5;
  layout.spacing = 10;
  RectTransform& a = Element("a", &row.node(), {100, 200});
  Element("hidden", &row.node(), {999, 200}).node().SetActive(false);
  RectTransform& b = Element("b", &row.node(), {200, 200});
  RectTransform& c = Element("c", &row.node(), {100, 200});
  t.Frame();
  // The row replaces its own width of 0: 5 + 100 + 10 + 200 + 10 + 100 + 5 = 430. The hidden child
  // adds neither its width nor a gap.
  EXPECT_FLOAT_EQ(row.rect_size().x, 430);
  EXPECT_FLOAT_EQ(a.screen_rect().x, 2.5f);  // canvas units 5, 115, 325 at scale 0.5
  EXPECT_FLOAT_EQ(b.screen_rect().x, 57.5f);
  EXPECT_FLOAT_EQ(c.screen_rect().x, 162.5f);
}

// A column of boxes as the race ranking uses it: hidden boxes take no slot, and moving a box
// to another sibling index moves it on screen.
TEST_F(UiTest, AColumnStacksItsChildrenTopDownAndFollowsTheirOrder) {
  RectTransform& column = Element("column", nullptr, {300, 0}, {0, -100}, false);
  column.anchor = column.pivot = {0.5f, 1};
  auto& layout = column.node().AddComponent<ColumnLayout>();
  layout.padding = 10;
  layout.spacing = 20;
  RectTransform& a = Element("a", &column.node(), {300, 100});
  Element("hidden", &column.node(), {300, 999}).node().SetActive(false);
  RectTransform& b = Element("b", &column.node(), {300, 200});
  RectTransform& c = Element("c", &column.node(), {300, 100}, {0, -6});
  t.Frame();
  // 10 + 100 + 20 + 200 + 20 + 100 + 10 = 460; the nudge on c doesn't count towards the height.
  EXPECT_FLOAT_EQ(column.rect_size().y, 460);
  // Canvas units from the top of the screen: 110, 230 and 450 (nudged 6 down), at scale 0.5.
  EXPECT_FLOAT_EQ(a.screen_rect().y + a.screen_rect().h, 640 - 55);
  EXPECT_FLOAT_EQ(b.screen_rect().y + b.screen_rect().h, 640 - 115);
  EXPECT_FLOAT_EQ(c.screen_rect().y + c.screen_rect().h, 640 - 228);

  // Now c leads at 110 + 6 = 116 units from the top, a follows at 230 and b at 350. The nudge
  // moves only c, as a would otherwise start at 236.
  c.node().SetSiblingIndex(0);
  t.Frame();
  EXPECT_FLOAT_EQ(c.screen_rect().y + c.screen_rect().h, 640 - 58);
  EXPECT_FLOAT_EQ(a.screen_rect().y + a.screen_rect().h, 640 - 115);
  EXPECT_FLOAT_EQ(b.screen_rect().y + b.screen_rect().h, 640 - 175);
}

// ---- Laying out only what changed ----

// A stretched panel holding a fitted row of three items (the middle one with a badge) and a
// hidden item, and a lone label: every kind of link the layout follows. Each tree hangs from a
// node of its own that fills the canvas, so one test can build several in turn.
class ChangedLayoutTest : public UiTest {
 protected:
  void Build() {
    RectTransform& tree = Element("tree", nullptr, {0, 0}, {}, false);
    tree.stretch = true;
    panel = &Element("panel", &tree.node(), {40, 300});
    panel->stretch = true;
    row = &Element("row", &panel->node(), {0, 120}, {}, false);
    row->node().AddComponent<RowLayout>().spacing = 10;
    items.clear();
    for (const char* name : {"a", "b", "c"}) items.push_back(&Element(name, &row->node(), {100, 100}));
    hidden = &Element("hidden", &row->node(), {50, 100});
    hidden->node().SetActive(false);
    badge = &Element("badge", &items[1]->node(), {30, 30}, {0, 60});
    label = &Element("label", &tree.node(), {200, 50}, {0, -400});
    t.Frames(2);
  }
  void TearDownTree() {
    scene().Destroy(panel->node().parent());
    canvas->match_width_or_height = 0.5f;
    t.Frame();
  }

  // Every rectangle and node position, as laid out now.
  std::vector<float> Placed() {
    std::vector<float> values;
    for (RectTransform* rect : {panel, row, items[0], items[1], items[2], hidden, badge, label}) {
      const ScreenRect r = rect->screen_rect();
      const Vec3 p = rect->node().position();
      values.insert(values.end(), {r.x, r.y, r.w, r.h, p.x, p.y});
    }
    return values;
  }
  // What a layout of everything from scratch gives: a change of screen lays out every node.
  std::vector<float> PlacedAfresh() {
    screen = {400, 640};
    t.Frame();
    screen = {360, 640};
    t.Frame();
    return Placed();
  }

  RectTransform* panel = nullptr;
  RectTransform* row = nullptr;
  std::vector<RectTransform*> items;
  RectTransform* hidden = nullptr;
  RectTransform* badge = nullptr;
  RectTransform* label = nullptr;
};

TEST_F(ChangedLayoutTest, AFrameThatChangesNothingLaysNothingOut) {
  Build();
  EXPECT_EQ(ui.laid_out(), 0);
  label->node().set_position({100, 100, 0});
  t.Frame();
  EXPECT_EQ(ui.laid_out(), 1) << "only the label moved";
  t.Frame();
  EXPECT_EQ(ui.laid_out(), 0);
}

TEST_F(ChangedLayoutTest, EveryChangeLandsWhereALayoutFromScratchPutsIt) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"a node moved by code",
       [&] {
         label->node().set_position({100, 100, 0});
       }},
      {"an anchored position",
       [&] {
         badge->set_anchored_position({10, -20});
       }},
      {"a row item resized",
       [&] {
         items[0]->size = {160, 100};
       }},
      {"a row item shown", [&] { hidden->node().SetActive(true); }},
      {"a row item moved to the front", [&] { items[2]->node().SetSiblingIndex(0); }},
      {"a row item's rectangle switched off", [&] { items[1]->set_enabled(false); }},
      {"the row's spacing", [&] { row->node().GetComponent<RowLayout>()->spacing = 30; }},
      {"a stretched panel's margins",
       [&] {
         panel->size = {100, 200};
       }},
      {"a parent scaled",
       [&] {
         items[1]->node().set_local_scale({2, 2, 1});
       }},
      {"a pivot and an anchor",
       [&] {
         label->pivot = label->anchor = {0, 0};
       }},
      {"the canvas's match", [&] { canvas->match_width_or_height = 0; }},
      {"a child added",
       [&] {
         Element("new", &row->node(), {70, 100});
       }},
  };
  for (const Case& c : cases) {
    Build();
    c.apply();
    t.Frame();
    const std::vector<float> placed = Placed();
    EXPECT_EQ(placed, PlacedAfresh()) << c.change;
    TearDownTree();
  }
}

// ---- Buttons and the current selection ----

// The default button: 200x100 canvas units in the middle of the screen, 130..230 x 295..345.
constexpr Vec2 kCentre{180, 320};
// Clear of the default button, for presses and releases that must miss it.
constexpr Vec2 kOutside{20, 20};

TEST_F(UiTest, ClickFiresOnceAndSelectsTheButton) {
  Button& start = MakeButton("start");
  t.Frame();
  Hold(kCentre);
  EXPECT_TRUE(clicks.empty());  // a click needs the release
  // The release at (210, 330) is a different point but still on the button, which is enough for a
  // click.
  Up(kCentre + Vec2{30, 10});
  EXPECT_EQ(clicks, std::vector<std::string>{"start"});
  EXPECT_TRUE(ui.current_selected().SameAs(&start.node()));
  t.Frames(3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiTest, AClickWithinOneFrameIsNotLost) {
  MakeButton("start");
  script.Click(now(), kCentre);
  t.Frames(3);
  EXPECT_EQ(clicks, std::vector<std::string>{"start"});
}

TEST_F(UiTest, ClickListenersRunBeforeTheFrameStep) {
  struct Watcher : Behaviour {
    const std::vector<std::string>* clicks = nullptr;
    std::size_t seen_in_update = 0;
    // Overwritten each frame, so after a Tap it holds the count seen in the release frame. A 1
    // means the listener had already run by then; listeners running after the step would leave 0.
    // The pointer must be set before the first frame, as Update reads through it.
    void Update() override { seen_in_update = clicks->size(); }
  };
  auto& watcher = scene().CreateNode("watcher").AddComponent<Watcher>();
  watcher.clicks = &clicks;
  MakeButton("start");
  Tap(kCentre);
  EXPECT_EQ(watcher.seen_in_update, 1u);
}

TEST_F(UiTest, NoClickWhenReleasedElsewhereOrPressedElsewhere) {
  MakeButton("start");
  t.Frame();
  // Two half clicks: the first gesture lacks the release on the button, the second lacks the
  // press.
  Hold(kCentre);
  Up(kOutside);
  Hold(kOutside);
  Up(kCentre);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, NonInteractableButtonsTakeThePressButNeverClick) {
  Button& buy = MakeButton("buy");
  buy.interactable = false;
  Tap(kCentre);
  EXPECT_TRUE(clicks.empty());
  // A disabled button doesn't become the current selection either.
  EXPECT_FALSE(ui.current_selected());
  buy.interactable = true;
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"buy"});
}

TEST_F(UiTest, RemovedListenersAreGoneAndNewOnesWaitForTheNextClick) {
  Button& item = MakeButton("item");
  int equips = 0;
  // A buy listener that turns the button into an equip button, as the garage does.
  item.add_listener([&] {
    // This removes the very listener that is running, which then goes on to use item and equips.
    // Button therefore has to keep a listener alive until it returns and must not walk a list that
    // changes under it.
    item.remove_all_listeners();
    item.add_listener([&] { ++equips; });
  });
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"item"});  // listeners of the click all ran
  EXPECT_EQ(equips, 0);
  // The recording listener from MakeButton went with the others, so clicks stays at 1 while the
  // equip listener added during the first click now runs.
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(equips, 1);
  item.remove_all_listeners();
  Tap(kCentre);
  EXPECT_EQ(equips, 1);
}

TEST_F(UiTest, ThePressGoesToTheTopmostImage) {
  MakeButton("below");
  MakeButton("above");  // later in the tree: drawn over "below"
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"above"});

  // A plain image on top blocks the press unless it ignores presses.
  Image& cover = *Element("cover", nullptr, {720, 1280}).node().GetComponent<Image>();
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 1u);
  // Checked in the release frame, when a pressed button would still report true. A plain image
  // stops the press without counting as interface.
  EXPECT_FALSE(ui.IsPointerOverInterface());
  cover.raycast_target = false;
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiTest, AHigherSortOrderCanvasIsOverOnesMadeLater) {
  // The second canvas keeps its default order and is created later, so creation order alone would
  // put "menu" on top.
  canvas->sort_order = 1;
  MakeButton("popup");
  Node& backdrop = scene().CreateNode("Backdrop");
  backdrop.AddComponent<Canvas>();
  MakeButton("menu", &backdrop);
  Tap(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"popup"});
  ASSERT_EQ(ui.canvases().size(), 2u);
  // canvases() runs from bottom to top, so the highest sort order comes last.
  EXPECT_EQ(ui.canvases().back(), canvas);
}

TEST_F(UiTest, APressOnAButtonsIconIsTheButtonsAndStillHoldsTheScreen) {
  Button& start = MakeButton("start");
  // The icon has an image but no button of its own and covers the pressed point; the press passes
  // up to its parent.
  Element("icon", &start.node(), {50, 50});
  Hold(kCentre);
  EXPECT_TRUE(ui.IsPointerOverInterface());
  // The UI leaves the press visible to Input, so game code that wants to ignore it has to ask
  // IsPointerOverInterface().
  EXPECT_TRUE(input.held());
  Up(kCentre);
  EXPECT_EQ(clicks, std::vector<std::string>{"start"});
  EXPECT_TRUE(ui.IsPointerOverInterface());  // through the release frame
  t.Frame();
  EXPECT_FALSE(ui.IsPointerOverInterface());
}

TEST_F(UiTest, InactiveButtonsAreNotThere) {
  Button& hidden = MakeButton("hidden");
  hidden.node().SetActive(false);
  Tap(kCentre);
  Hold(kCentre);
  // A click needs both the press and the release on the same button, and this one wasn't there at
  // the press.
  hidden.node().SetActive(true);  // shown mid-press: the press was not its
  Up(kCentre);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, TheTintShowsPressedAndDisabledOverTheImagesOwnColour) {
  Button& button = MakeButton("start");
  Image& image = *button.node().GetComponent<Image>();
  image.set_color(Color(1, 0, 0, 1));  // game code colours the image
  t.Frame();
  EXPECT_EQ(image.drawn_color(), Color(1, 0, 0, 1));
  Hold(kCentre);
  // The tint multiplies the image's own colour when drawn, and color() stays as game code set it.
  // Repeated presses therefore can't darken it step by step.
  EXPECT_EQ(image.drawn_color(), Color(1, 0, 0, 1) * button.pressed_color);
  Hold(kOutside);  // dragged off: no longer shown pressed
  EXPECT_EQ(image.drawn_color(), Color(1, 0, 0, 1));
  Up(kOutside);
  button.interactable = false;
  t.Frame();
  EXPECT_EQ(image.drawn_color(), Color(1, 0, 0, 1) * button.disabled_color);
  EXPECT_EQ(image.color(), Color(1, 0, 0, 1));
}

// ---- Toggle ----

TEST_F(UiTest, ToggleReportsEveryChangeOfValue) {
  Node& node = Element("mode", nullptr, {200, 100}).node();
  auto& toggle = node.AddComponent<Toggle>();
  Node& on_face = scene().CreateNode("race", &node);
  Node& off_face = scene().CreateNode("solo", &node);
  toggle.on_graphic = &on_face;
  toggle.off_graphic = &off_face;
  std::vector<bool> changes;
  toggle.add_listener([&](bool on) { changes.push_back(on); });

  Tap(kCentre);
  EXPECT_TRUE(toggle.is_on());
  EXPECT_TRUE(on_face.active_self());
  EXPECT_FALSE(off_face.active_self());
  toggle.SetIsOn(true);  // same value: quiet
  toggle.SetIsOn(false);
  // Changes the value and the faces but adds nothing to changes. That's why two false entries
  // follow each other below: one from SetIsOn(false), one from the tap that turns this silent true
  // off again.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(on_face.active_self());
  Tap(kCentre);
  EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(ui.current_selected().SameAs(&node));
}

// ---- Keyboard focus ----

// The menu's shape: a wide mode card (a toggle) on top, a small button at each of its sides and
// the main button below; keys come from the keyboard, as Input gathers them.
class FocusTest : public UiTest {
 protected:
  FocusTest() {
    input.SetDriver(nullptr);
    Node& card = Element("card", nullptr, {500, 240}, {0, 300}).node();
    card.AddComponent<Toggle>().add_listener([this](bool) { clicks.push_back("card"); });
    MakeButton("left", nullptr, {-300, 300});
    MakeButton("right", nullptr, {300, 300});
    play = &Element("play", nullptr, {380, 130}, {0, -300}).node();
    play->AddComponent<Button>().add_listener([this] { clicks.push_back("play"); });
    t.Frame();
  }
  std::string Focused() const { return ui.focused() ? ui.focused()->node().name() : "(none)"; }

  Node* play = nullptr;
};

TEST_F(FocusTest, TheFirstKeyShowsTheFocusOnTheMainButtonAndEnterPressesIt) {
  EXPECT_FALSE(ui.focus_rect()) << "the focus shows before any key";
  Keys({SDL_SCANCODE_DOWN});
  // Size doesn't decide it: the card is 500x240 and play only 380x130. The first key merely shows
  // the focus and neither moves nor presses it.
  EXPECT_EQ(Focused(), "play") << "the wide toggle is not the main button";
  EXPECT_TRUE(ui.focus_rect());
  EXPECT_TRUE(clicks.empty());
  Keys({SDL_SCANCODE_RETURN});
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(FocusTest, TabGoesInReadingOrderAndTheArrowsToTheNearestThatWay) {
  // The first Tab shows the focus on play and the second moves on. Play is last in reading order,
  // so the focus wraps to the top row, where left, card and right share a height and go by x.
  Keys({SDL_SCANCODE_TAB, SDL_SCANCODE_TAB});
  EXPECT_EQ(Focused(), "left") << "after the last control Tab starts again from the top";
  Keys({SDL_SCANCODE_TAB});
  EXPECT_EQ(Focused(), "card");
  Keys({SDL_SCANCODE_RIGHT});
  EXPECT_EQ(Focused(), "right");
  Keys({SDL_SCANCODE_UP});
  EXPECT_EQ(Focused(), "right") << "nothing lies up there";
  // Space acts on the focus that Down has just moved to play, although both arrive in the same
  // frame.
  Keys({SDL_SCANCODE_DOWN, SDL_SCANCODE_SPACE});
  EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

// A panel over the menu (the garage) takes the focus: what it covers is out of reach.
TEST_F(FocusTest, ControlsUnderAPanelAreOutOfReachAndThePanelsMainButtonTakesTheFocus) {
  Keys({SDL_SCANCODE_TAB});
  Node& panel = Element("panel", nullptr, {720, 1280}).node();
  MakeButton("close", &panel, {0, 400});
  // The panel needs a frame to be laid out before it can cover anything, and the focus moves off
  // play in that frame without another key.
  t.Frame();
  std::vector<std::string> reachable;
  for (const Selectable* control : ui.FocusableControls()) reachable.push_back(control->node().name());
  EXPECT_EQ(reachable, (std::vector<std::string>{"close"}));
  EXPECT_EQ(Focused(), "close") << "the focus stays on a covered control";
  Keys({SDL_SCANCODE_RETURN});
  EXPECT_EQ(clicks, (std::vector<std::string>{"close"}));
}

TEST_F(FocusTest, APointerPressHidesTheFocusAndScreensWithoutControlsLetKeysHold) {
  Keys({SDL_SCANCODE_TAB});
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  // A point in the screen's corner, away from the controls, so hiding the focus doesn't depend on
  // hitting one.
  press.button.x = 5;
  press.button.y = 5;
  input.HandleSdlEvent(press, mapping);
  t.Frame();
  EXPECT_FALSE(ui.focus_rect());
  EXPECT_FALSE(input.keys_hold_finger());
  // The controls go with the canvas, so canvas, canvas_node and play must not be used after this.
  scene().Destroy(canvas_node);
  t.Frames(2);
  EXPECT_TRUE(input.keys_hold_finger()) << "with nothing to press, keys are the finger";
}

TEST_F(FocusTest, TheFirstArrowGoesTheWayItPointsFromTheMainButton) {
  Keys({SDL_SCANCODE_UP});
  EXPECT_EQ(Focused(), "card");
  EXPECT_TRUE(ui.focus_rect());
}

// A player on the keys keeps the focus in sight from screen to screen: holding the finger with a
// key in a run, onto the crash card, and across the reload that brings the menu back.
TEST_F(FocusTest, TheFocusStaysShownOnEveryNewScreenWhileKeysAreInUse) {
  Keys({SDL_SCANCODE_TAB});
  scene().Destroy(canvas_node);
  t.Frames(2);
  ASSERT_TRUE(input.keys_hold_finger());
  Keys({SDL_SCANCODE_SPACE}, false);
  EXPECT_TRUE(input.pressed_by_keys());
  Keys({SDL_SCANCODE_SPACE});
  canvas_node = &scene().CreateNode("Over");
  canvas_node->AddComponent<Canvas>();
  MakeButton("again");
  t.Frame();
  EXPECT_EQ(Focused(), "again");
  EXPECT_TRUE(ui.focus_rect()) << "no focus on the crash card";

  t.engine().LoadSceneNow(0);
  canvas_node = &scene().CreateNode("Menu");
  canvas_node->AddComponent<Canvas>();
  MakeButton("play");
  t.Frame();
  EXPECT_EQ(Focused(), "play");
  EXPECT_TRUE(ui.focus_rect()) << "no focus on the menu after the reload";
}

// ---- Scroll view ----

// A 400x300 viewport in the middle of the canvas (screen 80..280 x 245..395) whose
// content is 1000 canvas units wide, with a button at its left end.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    viewport = &Element("scroll", nullptr, {400, 300});
    content = &Element("content", &viewport->node(), {1000, 300}, {}, false);
    // With anchor and pivot on the left edge, an x of 0 lines up the left edges and -(1000 - 400)
    // = -600 lines up the right ones, which are the two scroll limits.
    content->anchor = content->pivot = {0, 0.5f};
    viewport->node().AddComponent<ScrollView>().content = &content->node();
    auto& first = *MakeButton("first", &content->node()).node().GetComponent<RectTransform>();
    // Puts the button at the content's left end, on screen at 80..180 x 295..345, where the click
    // and drag tests press it.
    first.anchor = first.pivot = {0, 0.5f};
    t.Frame();
  }
  float content_x() const { return content->anchored_position().x; }

  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentInCanvasUnitsWithinBounds) {
  DragAcross({200, 320}, {150, 320}, 5);  // 50 screen pixels are 100 canvas units, all of them moved
  EXPECT_FLOAT_EQ(content_x(), -100);
  // 180 pixels are 360 units, so x goes from -100 to -460. The same drag again would reach -820
  // and stops at -600.
  DragAcross({270, 320}, {90, 320}, 9);
  EXPECT_FLOAT_EQ(content_x(), -460);
  DragAcross({270, 320}, {90, 320}, 9);
  EXPECT_FLOAT_EQ(content_x(), -600);  // right edges together
  EXPECT_FLOAT_EQ(content->screen_rect().x + content->screen_rect().w,
                  viewport->screen_rect().x + viewport->screen_rect().w);
  // Two drags of 360 units ask for 720, more than the 600 available, so the content stops at 0.
  DragAcross({90, 320}, {270, 320}, 3);
  DragAcross({90, 320}, {270, 320}, 3);
  EXPECT_FLOAT_EQ(content_x(), 0);
}

TEST_F(ScrollTest, ADragCancelsTheClickButASmallWobbleDoesNot) {
  // Starts and ends on the button, and the content is already at its left limit and can't move, so
  // only the drag itself can cancel the click.
  DragAcross({100, 320}, {140, 320}, 4);
  EXPECT_TRUE(clicks.empty());
  // About 7 pixels in a straight line, below the 10 that the threshold test further down uses.
  DragAcross({100, 320}, {106, 324}, 2);
  EXPECT_EQ(clicks, std::vector<std::string>{"first"});
  EXPECT_FLOAT_EQ(content_x(), 0);
}

TEST_F(ScrollTest, ContentScrolledOutOfTheViewportTakesNoPresses) {
  content->set_anchored_position({-250, 0});  // the button now sits left of the viewport, x -45..55
  // Index 0 puts it beneath the scroll view, so it gets the press at x 40 only if the scrolled-out
  // button, also under that point, is cut off at the viewport's edge of 80.
  MakeButton("behind_button", nullptr, {-220, 0}).node().SetSiblingIndex(0);  // below it, x 20..120
  Tap({40, 320});
  EXPECT_EQ(clicks, std::vector<std::string>{"behind_button"});
}

// The keys reach every control of a list, shown or scrolled out of sight, and the list scrolls
// to show the control's item whole.
TEST_F(ScrollTest, TheFocusScrollsTheListToEveryControlInIt) {
  input.SetDriver(nullptr);
  Node& far_item = Element("far item", &content->node(), {240, 300}, {760, 0}, false).node();
  auto& far_rect = *far_item.GetComponent<RectTransform>();
  far_rect.anchor = far_rect.pivot = {0, 0.5f};
  MakeButton("far", &far_item);
  t.Frame();
  Keys({SDL_SCANCODE_TAB, SDL_SCANCODE_RIGHT});
  ASSERT_TRUE(ui.focused());
  EXPECT_EQ(ui.focused()->node().name(), "far");
  EXPECT_FLOAT_EQ(content_x(), -600) << "the far item's right edge meets the viewport's";
  const ScreenRect shown = far_rect.screen_rect(), view = viewport->screen_rect();
  EXPECT_GE(shown.x, view.x);
  EXPECT_LE(shown.x + shown.w, view.x + view.w + 1e-3f);
}

TEST_F(ScrollTest, TheContentKeepsAPositionSetByCode) {
  // Local x counts from the viewport's centre, 200 units right of its left edge, so -350 is an
  // anchored x of -150, well within the scroll limits.
  content->node().set_local_position({-350, 0, 0});  // the garage's glide
  t.Frame();
  EXPECT_FLOAT_EQ(content->node().local_position().x, -350);
  DragAcross({200, 320}, {190, 320}, 1);  // exactly at the threshold: not yet a drag
  EXPECT_FLOAT_EQ(content->node().local_position().x, -350);
  // The first step reaches the 10 pixel threshold and the second passes it. The whole 20 pixels
  // then count, 40 units, taking -350 to -390.
  DragAcross({200, 320}, {180, 320}, 2);
  EXPECT_FLOAT_EQ(content->node().local_position().x, -390);
}

}  // namespace
}  // namespace platform
