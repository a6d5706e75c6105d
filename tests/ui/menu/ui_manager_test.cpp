/*
 * Runs the menu in a small scene and checks its start-up, the mode toggle, a run's start and end,
 * the day's road, the car's signals and scene reloads. Menu builds the nodes and fills in
 * UIManager's fields, while UIManager does its own setting up in the first frame. Stored modes and
 * the road's day must therefore be in place before that frame. Results are read from the nodes and
 * through Progress, which works on the same store as the menu. A reload destroys the nodes, and
 * the fixture's pointers to them must not be used afterwards.
 */
#include "ui/menu/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/cars/car_ai.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/race/level.h"
#include "game/race/spawn_npc.h"
#include "game/support/load_scene.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "support/platform/notice_capture.h"
#include "support/scene_services.h"
#include "support/test_engine.h"
#include "support/ui/interface_support.h"
#include "ui/garage/inventory_panel.h"
#include "ui/hud/gem_manager.h"
#include "ui/hud/trigger_order.h"
#include "ui/menu/button_action.h"

namespace menu_test {

using platform::Node;
using Project::Game::PlayerBehaviour;
using Project::Game::Progress;
using Project::UI::UIManager;

// The whole label for a best of 0. The markup is compared too, so a change to the label's layout
// has to be made here as well.
constexpr const char* kFreshHighScore = "High Score<br><size=15><br><size=60><align=center>0";

// Stands in for the garage: a component that is also an InventoryPanel, so the menu can reach it
// through panel_inventory. It counts the openings instead of filling a list.
class RecordedGarage : public platform::Behaviour, public Project::UI::InventoryPanel {
 public:
  int openings = 0;
  void OnOpenInventory() override { ++openings; }
};

// The controller's states carry the names of the triggers, so a test can tell from current_state()
// which one was played.
platform::Animator& AddAnimator(Node& node) {
  auto& animator = node.AddComponent<platform::Animator>();
  animator.controller = test_support::TriggerController();
  return animator;
}

// A rival the race places on the grid's one place.
platform::Template RivalTemplate() {
  // The function makes a new node each time a rival is placed. The CarAI on it is what takes the
  // race's speed, which a test compares with the car's.
  return platform::Template::FromFunction("rival", [](platform::Scene& s) -> Node& {
    Node& car = s.CreateNode("rival");
    car.AddComponent<Project::Game::CarAI>();
    return car;
  });
}

// The menu of a scene with the car, the track generator, the environment, the race with one
// place on its grid and the gem counter, in the child layout the menu fills in. Nothing has had
// its first frame yet.
struct Menu {
  // Only builds and wires. A test can still change curves, listeners or the road's day between
  // this and the first frame.
  explicit Menu(platform::Scene& scene) {
    Node& environment_node = scene.CreateNode("environment");
    environment = &environment_node.AddComponent<Project::Game::EnviromentBehaviour>();
    environment->list_color = {platform::Color(0.2f, 0.4f, 0.6f), platform::Color(0.9f, 0.3f, 0.1f)};
    path = &scene.CreateNode("path").AddComponent<Project::Game::Path>();
    Node& car_node = scene.CreateNode("car");
    car_node.AddComponent<platform::SpriteRenderer>();
    car = &car_node.AddComponent<PlayerBehaviour>();
    race = &scene.CreateNode("rivals").AddComponent<Project::Game::SpawnNPC>();
    race->npc = {RivalTemplate()};
    race->spawn_pos = {{0.5f, 0, 0}};
    race->name_group = &scene.CreateNode("names");

    Node& gem_node = scene.CreateNode("gems");
    gems = &gem_node.AddComponent<Project::UI::GemManager>();
    gems->text = &scene.CreateNode("text", &gem_node).AddComponent<platform::UiText>();

    Node& canvas = scene.CreateNode("canvas");
    Node& toggle_node = scene.CreateNode("toggle_npc", &canvas);
    toggle = &toggle_node.AddComponent<platform::Toggle>();
    level = &toggle_node.AddComponent<Project::Game::Level>();
    // The one key gives 3.75 for no experience, which is level 3 with the bar at 0.75. The speed
    // line below runs from 2 at 0 to 12 at 1.
    level->exp_curver = platform::Curve({{0, 3.75f}});
    level->bonus_speed_curver = platform::Curve::Linear(0, 2, 1, 12);
    // The solo face must be made before the race face, because solo_face() and race_face() take
    // them as children 0 and 1 of the toggle.
    Node& solo_face = scene.CreateNode("solo", &toggle_node);
    high_score = &scene.CreateNode("high_score", &solo_face).AddComponent<platform::UiText>();
    Node& race_face = scene.CreateNode("race", &toggle_node);
    level_label = &scene.CreateNode("level", &race_face).AddComponent<platform::UiText>();
    Node& bar_frame = scene.CreateNode("bar_frame", &race_face);
    level_bar = &scene.CreateNode("bar", &bar_frame).AddComponent<platform::Image>();
    mode_hint = &scene.CreateNode("mode_hint", &toggle_node);
    daily_face = &scene.CreateNode("daily", &toggle_node);
    // Starts hidden, so a test that finds it active knows the menu showed it.
    daily_face->SetActive(false);

    panel_menu = &scene.CreateNode("panel_menu", &canvas);
    panel_game = &scene.CreateNode("panel_game", &canvas);
    panel_game->SetActive(false);
    // The rank, the race result and the garage panel start active, against what solo mode needs,
    // so finding them hidden after the first frame shows that the menu did it.
    rank = &scene.CreateNode("rank", &canvas);
    race_result = &scene.CreateNode("race_result", &canvas);
    panel_over = &scene.CreateNode("panel_over", &canvas);
    panel_over->SetActive(false);
    over_anim = &AddAnimator(*panel_over);
    over_label = &scene.CreateNode("score", panel_over).AddComponent<platform::UiText>();
    new_best = &scene.CreateNode("new_best", panel_over);
    new_best->SetActive(false);
    menu_hint = &scene.CreateNode("menu_hint", panel_menu).AddComponent<platform::UiText>();
    Node& perfect_node = scene.CreateNode("perfect", &canvas);
    perfect_text = &perfect_node.AddComponent<platform::UiText>();
    perfect_anim = &AddAnimator(perfect_node);
    panel_inventory = &scene.CreateNode("panel_inventory", &canvas);
    inventory_anim = &AddAnimator(*panel_inventory);
    garage = &panel_inventory->AddComponent<RecordedGarage>();

    // The fields may be filled after the component is added, but must be set before the first
    // frame, when the menu gives a notice naming those it lacks.
    menu = &scene.CreateNode("menu", &canvas).AddComponent<UIManager>();
    menu->panel_menu = panel_menu;
    menu->panel_game = panel_game;
    menu->toggle_npc = toggle;
    menu->Rank = rank;
    menu->raceResult = race_result;
    menu->panel_over = panel_over;
    menu->perfect_text = perfect_text;
    menu->panel_inventory = panel_inventory;
    menu->new_best = new_best;
    menu->menu_hint = menu_hint;
    menu->daily_face = daily_face;
    menu->mode_hint = mode_hint;
  }

  Node& solo_face() const { return *toggle->node().child(0); }
  Node& race_face() const { return *toggle->node().child(1); }
  // The rivals standing on the grid.
  std::vector<Node*> Rivals() const {
    std::vector<Node*> standing;
    // A destroyed rival can stay among the children until a frame has passed. Leaving out those
    // marked as destroying lets a test count the rivals straight after a switch to solo.
    for (Node* rival : race->node().children())
      if (!rival->destroying()) standing.push_back(rival);
    return standing;
  }

  // None of these own anything: the scene owns the nodes and components, and the pointers dangle
  // once it destroys them.
  Project::Game::EnviromentBehaviour* environment;
  Project::Game::Path* path;
  PlayerBehaviour* car;
  Project::Game::SpawnNPC* race;
  Project::UI::GemManager* gems;
  platform::Toggle* toggle;
  Project::Game::Level* level;
  platform::UiText* high_score;
  platform::UiText* level_label;
  platform::Image* level_bar;
  Node* mode_hint;
  Node* daily_face;
  Node* panel_menu;
  Node* panel_game;
  Node* rank;
  Node* race_result;
  Node* panel_over;
  platform::Animator* over_anim;
  platform::UiText* over_label;
  Node* new_best;
  platform::UiText* menu_hint;
  platform::UiText* perfect_text;
  platform::Animator* perfect_anim;
  Node* panel_inventory;
  platform::Animator* inventory_anim;
  RecordedGarage* garage;
  UIManager* menu;
};

// Only the store's address is kept, so the store must outlive the engine that gets these services.
// Callers declare it before the engine.
platform::Services WithPrefs(platform::PrefStore& prefs) {
  platform::Services services;
  services.prefs = &prefs;
  return services;
}

class MenuScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  MenuScene() : SceneServices(kPrefs | kAnimation, &counted) {}

  // Race mode switched on and off by the player.
  void SwitchTo(bool race_mode) { m.toggle->SetIsOn(race_mode); }

  test_support::NoticeCapture notices;  // the generator has no templates here, the race no camera
  // The order of these members matters: the store comes before the progress and the engine that
  // use it, and the menu comes last because it is built in the engine's scene.
  test_support::CountingPrefStore counted;
  Progress progress{&counted};
  test_support::TestEngine t{*this};
  Menu m{t.scene()};
};

// --- Start-up ---------------------------------------------------------------------------------

TEST_F(MenuScene, FirstLaunchStartsInSoloModeWithOnlyTheStartingKeys) {
  t.Frame();
  // The starting keys as the game has always stored them.
  for (const char* created : {"highscore", "gem"}) {
    EXPECT_TRUE(counted.HasKey(created)) << created;
    EXPECT_EQ(counted.GetInt(created), 0) << created;
  }
  for (const char* absent : {"coop", "exp", "disable_audio", "disable_haptic"})
    EXPECT_FALSE(counted.HasKey(absent)) << absent;

  EXPECT_FALSE(m.toggle->is_on());
  EXPECT_TRUE(m.solo_face().active_self());
  EXPECT_FALSE(m.race_face().active_self());
  EXPECT_EQ(m.high_score->text, kFreshHighScore);
  EXPECT_FALSE(m.rank->active_self());
  EXPECT_FALSE(m.race_result->active_self());
  EXPECT_FALSE(m.panel_inventory->active_self());
  EXPECT_FALSE(m.path->isCoop());
  EXPECT_TRUE(m.Rivals().empty());
  EXPECT_FLOAT_EQ(m.car->speed(), PlayerBehaviour::kDefaultSpeed) << "solo mode sets no speed";
  // Index 0 is the colour solo mode keeps; the race test below expects another.
  EXPECT_EQ(m.environment->new_color_index(), 0);
}

TEST_F(MenuScene, StoredRaceModeIsSetUpExactlyOnceAtStartUp) {
  progress.SetRaceMode(true);
  // The scene's own wiring of the toggle runs alongside the menu's.
  int scene_listener_calls = 0;
  // This listener would set up race mode a second time if the toggle announced its stored value at
  // start-up. The count of 0 below shows that the menu sets the toggle without telling its
  // listeners.
  m.toggle->add_listener([&](bool) {
    ++scene_listener_calls;
    m.menu->OnToggleNPC();
  });
  t.Frame();

  EXPECT_TRUE(m.path->isCoop());
  // An assertion that stops the test, because the first rival is read further down.
  ASSERT_EQ(m.Rivals().size(), 1u);
  EXPECT_EQ(scene_listener_calls, 0);
  EXPECT_TRUE(m.toggle->is_on());
  EXPECT_FALSE(m.solo_face().active_self());
  EXPECT_TRUE(m.race_face().active_self());
  EXPECT_TRUE(m.rank->active_self());
  EXPECT_TRUE(m.race_result->active_self());
  EXPECT_TRUE(progress.race_mode());
  EXPECT_TRUE(counted.HasKey("exp")) << "race mode keeps the experience from its first time";
  EXPECT_EQ(progress.experience(), 0);
  EXPECT_EQ(m.level_label->text, "Level<br><size=60><align=center>3");
  EXPECT_FLOAT_EQ(m.level_bar->fill_amount, 0.75f);
  // Level 3 reads the speed curve at 0.03: 2 + 10 x 0.03.
  EXPECT_FLOAT_EQ(m.car->speed(), 2.3f);
  EXPECT_FLOAT_EQ(m.Rivals()[0]->GetComponent<Project::Game::CarAI>()->speed(), m.car->speed());
  EXPECT_NE(m.environment->new_color_index(), 0) << "race mode draws a new colour";
  EXPECT_FALSE(m.panel_inventory->active_self());
}

TEST_F(MenuScene, StoredExperienceIsReadNotReset) {
  progress.SetRaceMode(true);
  progress.AddExperience(2500);
  // Rises from 0 at 0 to 10 at 100, so level 5 needs it read from 50 up to just under 60, which
  // 2500 experience gives. Experience reset to 0 would show level 0.
  m.level->exp_curver = platform::Curve::Linear(0, 0, 100, 10);
  t.Frame();
  EXPECT_EQ(progress.experience(), 2500);
  EXPECT_EQ(m.level_label->text, "Level<br><size=60><align=center>5");
}

// --- The mode toggle --------------------------------------------------------------------------

TEST_F(MenuScene, LevelValueShowsItsWholePartAndFillsTheBarWithTheRest) {
  struct Case {
    float value;
    const char* level;
    float fill;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // An exact 4 leaves the bar empty. NaN and the infinities have no whole part that fits an int,
  // and fall back to level 0 with an empty bar.
  const Case cases[] = {{3.75f, "3", 0.75f}, {4.0f, "4", 0.0f},
                        {0.0f, "0", 0.0f},   {std::numeric_limits<float>::quiet_NaN(), "0", 0.0f},
                        {inf, "0", 0.0f},    {-inf, "0", 0.0f}};
  t.Frame();
  for (const Case& c : cases) {
    // Replaced while in solo mode, so the switch to race reads the new value. The switch back at
    // the end of the pass lets the next one change mode again.
    m.level->exp_curver = platform::Curve({{0, c.value}});
    SwitchTo(true);
    EXPECT_EQ(m.level_label->text, std::string("Level<br><size=60><align=center>") + c.level) << c.value;
    EXPECT_FLOAT_EQ(m.level_bar->fill_amount, c.fill) << c.value;
    // The speed goes by the whole level shown, not by the fraction: 3.75 gives the speed of level
    // 3, which is 2.3 and not 2.375.
    EXPECT_FLOAT_EQ(m.car->speed(), m.level->GetBonusSpeed(std::stoi(c.level))) << c.value;
    SwitchTo(false);
  }
}

TEST_F(MenuScene, SwitchingBackToSoloDeletesCoopKeepsExperienceAndTheRaceSpeed) {
  progress.RaiseHighScore(31);
  t.Frame();
  SwitchTo(true);
  // Held as a Ref because the switch to solo destroys this rival, and the comparison at the end
  // still needs a handle to it.
  const platform::Ref<Node> first_rival = m.Rivals().at(0);
  SwitchTo(false);

  EXPECT_FALSE(progress.race_mode());
  EXPECT_TRUE(counted.HasKey("exp"));
  EXPECT_FALSE(m.path->isCoop());
  EXPECT_TRUE(m.Rivals().empty());
  EXPECT_TRUE(m.solo_face().active_self());
  EXPECT_FALSE(m.race_face().active_self());
  EXPECT_FALSE(m.rank->active_self());
  EXPECT_FALSE(m.race_result->active_self());
  EXPECT_EQ(m.high_score->text, "High Score<br><size=15><br><size=60><align=center>31");
  EXPECT_FLOAT_EQ(m.car->speed(), 2.3f) << "only a reload gives the car its own speed back";
  EXPECT_EQ(m.environment->new_color_index(), 0);

  SwitchTo(true);
  ASSERT_EQ(m.Rivals().size(), 1u);
  EXPECT_FALSE(first_rival.SameAs(m.Rivals()[0])) << "every switch to race mode places a fresh set of rivals";
  EXPECT_TRUE(progress.race_mode());
}

// --- The run and its end ----------------------------------------------------------------------

TEST_F(MenuScene, StartButtonTurnsTheMenuIntoARun) {
  t.Frame();
  // Handles taken before the panels go: afterwards the fixture's pointers dangle.
  const platform::Ref<Node> menu_panel(m.panel_menu), garage_panel(m.panel_inventory),
      rival_names(m.race->name_group);
  // The tap must start the car and the path and show the game panel, and take away the menu and
  // garage panels together with the rivals' names.
  m.menu->OnButtonStart();
  t.Frame();

  EXPECT_EQ(rival_names.get(), nullptr) << "the race took the rivals' names away";
  EXPECT_EQ(menu_panel.get(), nullptr);
  EXPECT_EQ(garage_panel.get(), nullptr);
  EXPECT_TRUE(m.car->isActive());
  EXPECT_TRUE(m.path->isActive());
  EXPECT_TRUE(m.panel_game->active_self());
  // Nothing is checked after this: the call only has to return although its panel has been
  // destroyed.
  m.menu->OpenInventory();  // the garage is gone for the rest of the scene
}

TEST_F(MenuScene, OverPanelKeepsTheBestScoreAndShowsTheBest) {
  struct Case {
    int score;
    bool touched;
    int stored_after;
    int writes;
    const char* label;
  };
  // A new best shows as the best beside its trophy; a run the player never touched, whatever it
  // scored, beats nothing.
  const Case cases[] = {
      {12, true, 20, 0, "<size=100>12</size><br><size=50><sprite=0>20</size>"},
      {25, true, 25, 1, "<size=100>25</size><br><size=50><sprite=0>25</size>"},
      {20, true, 20, 0, "<size=100>20</size><br><size=50><sprite=0>20</size>"},
      {25, false, 20, 0, "<size=100>25</size><br><size=50><sprite=0>20</size>"},
  };
  t.Frame();
  for (const Case& c : cases) {
    // Written straight to the store to bring the best back down to 20 after the pass that raised
    // it to 25. The count is then cleared, so it covers only what OpenOverPanel writes.
    counted.SetInt("highscore", 20);
    counted.int_writes.clear();
    // Hidden again so that finding it active below is the work of this pass.
    m.panel_over->SetActive(false);
    m.menu->OpenOverPanel(c.score, c.touched);
    t.Frame();
    // The mark goes with a raised best. Equal is not enough: 20 against 20 writes nothing, and the
    // mark left by the pass before has to go again.
    EXPECT_EQ(m.new_best->active_self(), c.writes == 1) << c.score;
    EXPECT_EQ(progress.high_score(), c.stored_after) << c.score;
    EXPECT_EQ(counted.writes(), c.writes) << c.score;
    EXPECT_EQ(m.over_label->text, c.label);
    EXPECT_TRUE(m.panel_over->active_self()) << c.score;
    EXPECT_EQ(m.over_anim->current_state(), "is_trigger") << c.score;
  }
}

// --- The day's road ---------------------------------------------------------------------------

const Project::Game::Day kSomeDay = *Project::Game::ParseDay("2027-01-05");

TEST_F(MenuScene, TheDaysRoadShowsTheDailyFaceAndATapOnTheCardLeavesItForSolo) {
  // Both are needed before the first frame: the stored mode, which the tap has to clear, and the
  // path's day, which makes this a day's road.
  progress.SetDailyMode(true);
  m.path->set_daily_road(kSomeDay);
  t.Frame();
  EXPECT_TRUE(m.daily_face->active_self());
  EXPECT_FALSE(m.solo_face().active_self());
  EXPECT_FALSE(m.race_face().active_self());
  EXPECT_FALSE(m.mode_hint->active_self()) << "the daily face has its own line";

  // The toggle is off on the day's road, so a tap turns it on, which elsewhere means race mode.
  // Here the menu has to take it as leaving the day's road instead.
  SwitchTo(true);
  EXPECT_FALSE(progress.daily_mode());
  EXPECT_FALSE(progress.race_mode()) << "the tap goes to solo, not on to race";
  EXPECT_TRUE(m.Rivals().empty());
  t.Frame();
  // The fixture gives the engine no scene list, so the new scene has no menu of its own, and a
  // null instance shows that the old one went.
  EXPECT_EQ(UIManager::instance(), nullptr) << "the scene is built again on a solo road";
}

TEST_F(MenuScene, DailyButtonTakesTheMenuFromARaceToTheDaysRoadAndBack) {
  // Starts from a race to show that the daily button also clears race mode, so the two modes are
  // not stored together.
  progress.SetRaceMode(true);
  t.Frame();
  EXPECT_FALSE(m.daily_face->active_self());
  m.menu->OnButtonDaily();
  EXPECT_TRUE(progress.daily_mode());
  EXPECT_FALSE(progress.race_mode());
  t.Frame();
  EXPECT_EQ(UIManager::instance(), nullptr) << "the scene is built again on the day's road";

  // The reload destroyed what m points to, so a second menu is built in the new scene and m is not
  // used again. Daily mode is still stored from the first press, which is why the next press
  // leaves it.
  Menu on_the_day(t.scene());
  on_the_day.path->set_daily_road(kSomeDay);
  t.Frame();
  EXPECT_TRUE(on_the_day.daily_face->active_self());
  on_the_day.menu->OnButtonDaily();
  EXPECT_FALSE(progress.daily_mode());
}

TEST_F(MenuScene, OnTheDaysRoadTheOverCardMeasuresTheRunByTheDaysBest) {
  // The two bests differ so that 25 tells them apart: it beats the high score of 20 but not the
  // day's 30, so the card must show 30 and no new best.
  counted.SetInt("highscore", 20);
  progress.KeepDailyBest(kSomeDay, 30, "CODE");
  m.path->set_daily_road(kSomeDay);
  t.Frame();
  m.menu->OpenOverPanel(25, true);
  EXPECT_EQ(m.over_label->text, "<size=100>25</size><br><size=50><sprite=0>30</size>");
  EXPECT_FALSE(m.new_best->active_self());

  // Beats both bests, yet only the day's may rise; the last check finds the high score still at
  // 20.
  m.menu->OpenOverPanel(35, true);
  EXPECT_EQ(m.over_label->text, "<size=100>35</size><br><size=50><sprite=0>35</size>");
  EXPECT_TRUE(m.new_best->active_self());
  EXPECT_EQ(progress.high_score(), 20) << "the high score is endless solo's";
}

TEST_F(MenuScene, WhatTheCarTellsReachesTheInterface) {
  Node& order_switch = t.scene().CreateNode("order_switch");
  Node& hidden = t.scene().CreateNode("hidden");
  order_switch.AddComponent<TriggerOrder>().list_hide = {&hidden};
  t.Frame();

  // The signals are emitted after the first frame, when the interface is listening. The test calls
  // no menu method itself, so each result below comes through a signal.
  m.car->perfect_passed.Emit(3);
  t.Frame();
  EXPECT_EQ(m.perfect_text->text, "PERFECT x3");
  EXPECT_EQ(m.perfect_anim->current_state(), "is_trigger");

  m.car->gem_collected.Emit();
  // Checked with no frame in between, as are the order switch and the end of the run below: their
  // handlers act while the signal is being emitted.
  EXPECT_EQ(m.gems->value(), 1);
  EXPECT_EQ(progress.gems(), 1);

  m.car->order_switch_passed.Emit(order_switch);
  EXPECT_FALSE(hidden.active_self());

  m.car->solo_over.Emit(7, true);
  EXPECT_EQ(progress.high_score(), 7);
  EXPECT_TRUE(m.panel_over->active_self());
}

TEST_F(MenuScene, TheSettingsQuestionMarkTeachesTheDriftAgainAndSaysSo) {
  // Set first, so that finding it false afterwards shows that the call cleared it.
  progress.SetDriftLearnt(true);
  t.Frame();
  m.menu->ShowHintAgain();
  EXPECT_FALSE(progress.drift_learnt());
  EXPECT_EQ(m.menu_hint->text, "The drift hint will show on your next run");
}

TEST_F(MenuScene, GarageButtonShowsThePanelAndFillsItsList) {
  t.Frame();
  // Start-up has hidden the panel, so this call must show it, play its trigger and have the list
  // filled once.
  m.menu->OpenInventory();
  t.Frame();
  EXPECT_TRUE(m.panel_inventory->active_self());
  EXPECT_EQ(m.inventory_anim->current_state(), "is_active");
  EXPECT_EQ(m.garage->openings, 1);
}

TEST_F(MenuScene, WhatThePlayerPressesClicksButStartUpDoesNot) {
  const std::vector<float> blip(64, 0.2f);
  m.menu->click_clip = platform::AudioClip::FromSamples("click", blip, 1, 44100);
  Node& garage_button = t.scene().CreateNode("garage_button", m.panel_menu);
  auto* button = &garage_button.AddComponent<platform::Button>();
  garage_button.AddComponent<Project::UI::ButtonAction>().action = "garage";
  // Finds click sounds by the name of their root nodes. No frame runs between the two presses, so
  // the first sound is still there and the count goes from 1 to 2.
  const auto clicks = [&] {
    return std::count_if(t.scene().roots().begin(), t.scene().roots().end(),
                         [](const Node* n) { return n->name() == "click_sound"; });
  };
  t.Frame();
  EXPECT_EQ(clicks(), 0) << "setting up the stored mode is not a press";

  // A change made through the toggle counts as the player's press, unlike the stored mode applied
  // in the first frame.
  SwitchTo(true);
  EXPECT_EQ(clicks(), 1);
  button->Click();
  EXPECT_EQ(clicks(), 2);
  EXPECT_EQ(m.garage->openings, 1) << "the button still does its job";
}

TEST(MenuContent, MissingPartsAreNamedInOneNotice) {
  test_support::NoticeCapture notices;
  platform::MemoryPrefStore prefs;
  test_support::TestEngine t(WithPrefs(prefs));
  // None of the menu's fields are set. It must still get through its first frame, and name what it
  // lacks in one notice rather than one for each part.
  t.scene().CreateNode("menu").AddComponent<UIManager>();
  t.Frame();
  ASSERT_EQ(notices.notices().size(), 1u);
  EXPECT_NE(notices.notices()[0].find("panel_menu"), std::string::npos);
  EXPECT_NE(notices.notices()[0].find("toggle_npc"), std::string::npos);
  EXPECT_FALSE(Progress(&prefs).race_mode());
  EXPECT_EQ(Progress(&prefs).high_score(), 0);
}

// --- The scene list ---------------------------------------------------------------------------

TEST(MenuSceneList, RestartReloadsTheActiveSceneAndLoadMenuLoadsSceneOne) {
  test_support::NoticeCapture notices;
  platform::MemoryPrefStore prefs;
  test_support::TestEngine t(WithPrefs(prefs));
  // Bare menus are enough here, since the test looks only at which scene is active, what is in it
  // and what the store keeps.
  const auto build = [](platform::Scene& scene) {
    scene.CreateNode("menu").AddComponent<UIManager>();
    scene.CreateNode("loader").AddComponent<Project::Game::LoadScene>();
  };
  // Scenes 1 and 2 are built alike and 0 is empty. Starting in 2 lets a restart, which stays at 2,
  // be told from LoadMenu, which goes to kMainScene.
  t.engine().SetSceneList({[](platform::Scene&) {}, build, build});
  t.engine().LoadSceneNow(2);
  t.Frame();
  // The builder does not make this node, so it can vanish only if the scene is really built again.
  t.scene().CreateNode("run state");
  Progress(&prefs).RaiseHighScore(9);

  UIManager::instance()->OnButtonRestart();
  t.Frame();
  EXPECT_EQ(t.engine().active_scene_index(), 2);
  EXPECT_NE(UIManager::instance(), nullptr);
  EXPECT_EQ(t.scene().Find("run state"), nullptr) << "the scene is made afresh";
  EXPECT_EQ(Progress(&prefs).high_score(), 9) << "the store carries over";

  // The builder makes the loader last, so it is the last root of the rebuilt scene; another root
  // made after it would break this lookup.
  t.scene().roots().back()->GetComponent<Project::Game::LoadScene>()->LoadMenu();
  t.Frame();
  EXPECT_EQ(t.engine().active_scene_index(), Project::Game::kMainScene);
}

}  // namespace menu_test
