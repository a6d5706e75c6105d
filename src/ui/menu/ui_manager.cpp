/*
 * Runs the scene's menu and hands over to the run. Start brings the toggle to the stored mode and
 * sets that mode up: rivals spawned or cleared, the mode stored, the mode card redrawn. A later
 * flip repeats the set-up, or leaves the day's road. Changing roads and restarting both reload the
 * active scene, so what must survive goes into the stored progress first. During the run the car's
 * signals lead to the perfect-pass text and the solo game-over panel. Nodes the scene lacks are
 * reported by Start and then passed over.
 */
#include "ui/menu/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/race/level.h"
#include "game/race/spawn_npc.h"
#include "game/support/child_component.h"
#include "game/support/one_shot_sound.h"
#include "game/track/enviroment_behaviour.h"
#include "game/track/path.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/loop/scene_loader.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "ui/garage/inventory_panel.h"
#include "ui/hud/trigger_order.h"
#include "ui/menu/pause_card.h"
#include "ui/menu/text_format.h"

namespace Project::UI {

using platform::Node;

namespace {

constexpr const char* kLevelText = "Level<br><size=60><align=center>{0}";
constexpr const char* kHighScoreText = "High Score<br><size=15><br><size=60><align=center>{0}";
// {0} takes the run's score and {1} the best; the order of the values in OpenOverPanel must match.
constexpr const char* kOverText = "<size=100>{0}</size><br><size=50><sprite=0>{1}</size>";
constexpr const char* kPerfectText = "PERFECT x{0}";
constexpr const char* kHintAgainText = "The drift hint will show on your next run";

void SetActive(const platform::Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// The label lookups can come back null, so the check sits here once for the callers.
void SetText(platform::UiText* label, std::string text) {
  if (label) label->text = std::move(text);
}

// A null node and a node without an animator are both passed over.
void FireTrigger(const Node* node, std::string_view trigger) {
  if (auto* animator = node ? node->GetComponent<platform::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

}  // namespace

// Held per thread: instance() called on another thread does not find this menu.
thread_local platform::Ref<UIManager> UIManager::instance_;

void UIManager::Awake() {
  instance_ = this;
}

void UIManager::Start() {
  ReportMissingContent();
  Game::Progress progress = Game::Progress::Of(*this);
  progress.KeepHighScore();
  ListenToTheCar();
  if (platform::Toggle* toggle = toggle_npc.get()) {
    // The toggle keeps this listener, so it holds a Ref and checks it instead of trusting a bare
    // pointer to the menu. On the day's road a flip either way means leaving that road; SwitchRoad
    // stores solo and reloads, so no mode is set up in the old scene.
    toggle->add_listener([self = platform::Ref<UIManager>(this)](bool) {
      if (!self) return;
      self->PlayClick();
      if (self->OnDailyRoad())
        self->SwitchRoad(false);
      else
        self->OnToggleNPC();
    });
    // Brought to the stored mode without its listeners, so the mode is set up exactly once below.
    toggle->SetIsOnWithoutNotify(progress.race_mode());
  }
  // Runs without a toggle too. That counts as solo, and solo is then what gets stored.
  OnToggleNPC();
  SetActive(panel_inventory, false);
}

void UIManager::ListenToTheCar() {
  Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance();
  // The connections are tried once, from Start: a car that appears later is not listened to.
  if (!car) return;
  car->perfect_passed.Connect(*this, [this](int streak) { TriggerPerfect(streak); });
  car->solo_over.Connect(*this, [this](int score, bool touched) { OpenOverPanel(score, touched); });
  // A switch node without a TriggerOrder is passed without effect.
  car->order_switch_passed.Connect(*this, [](Node& switch_node) {
    if (auto* order = switch_node.GetComponent<TriggerOrder>()) order->OnTriggleEnable();
  });
}

void UIManager::OnToggleNPC() {
  if (toggle_npc && toggle_npc->is_on())
    SetUpRaceMode();
  else
    SetUpSoloMode();
}

void UIManager::SetUpRaceMode() {
  if (Game::EnviromentBehaviour* environment = Game::EnviromentBehaviour::instance())
    environment->RandomIndexColor();
  SetActive(Rank, true);
  SetActive(raceResult, true);
  if (Game::SpawnNPC* race = Game::SpawnNPC::instance()) race->Spawn();
  Game::Progress progress = Game::Progress::Of(*this);
  // Stored as soon as the mode is set up, not when the run starts, so a reload brings the menu
  // back in race mode.
  progress.SetRaceMode(true);
  progress.KeepExperience();
  ShowFace(true);
  ShowLevel();
}

// The Level turns experience into a number with a fraction: the whole part is the level, the rest
// fills the bar. A value of 3.25 shows level 3 with the bar a quarter full.
void UIManager::ShowLevel() const {
  Node* toggle = toggle_node();
  const Game::Level* level = toggle ? toggle->GetComponent<Game::Level>() : nullptr;
  // Without a Level nothing below happens: the cars keep the speed they have and no level is
  // marked as seen.
  if (!level) return;
  float value = level->GetLevel(Game::Progress::Of(*this).experience());
  // NaN and infinity have no whole part to show; they count as level 0 with an empty bar.
  if (!std::isfinite(value)) value = 0;
  const int whole = platform::TruncToInt(value);
  SetText(level_label(), FormatText(kLevelText, {whole}));
  CelebrateNewLevel(whole);
  // A curve below 0 or beyond the int range shows an empty or a full bar.
  if (platform::Image* bar = level_bar())
    bar->fill_amount = platform::Clamp01(value - static_cast<float>(whole));
  // The speed replaces the cars' cruising speed; the rivals were placed above, so they get it too.
  const float speed = level->GetBonusSpeed(whole);
  if (Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance()) car->SetSpeed(speed);
  if (Game::SpawnNPC* race = Game::SpawnNPC::instance()) race->SetRivalSpeed(speed);
}

void UIManager::CelebrateNewLevel(int level) const {
  Game::Progress progress = Game::Progress::Of(*this);
  // The first race face only remembers its level.
  const std::optional<int> seen = progress.level_seen();
  // The old level has to be read before the new one is stored, or the level would be compared with
  // itself and never count as risen. With 4 seen, 5 is celebrated while 4 and 3 are not.
  const bool risen = seen && *seen < level;
  progress.SetLevelSeen(level);
  // Also takes the mark down: a second flip to race finds the level already seen and hides it.
  SetActive(level_up, risen);
  if (risen) Game::PlayInterfaceSound(scene(), "level_sound", level_clip);
}

void UIManager::SetUpSoloMode() {
  if (Game::EnviromentBehaviour* environment = Game::EnviromentBehaviour::instance())
    environment->SetDefaultColor();
  // Takes away the rivals an earlier flip to race placed; on a first set-up in solo this menu has
  // placed none.
  if (Game::SpawnNPC* race = Game::SpawnNPC::instance()) race->Clear();
  SetActive(Rank, false);
  SetActive(raceResult, false);
  Game::Progress progress = Game::Progress::Of(*this);
  progress.SetRaceMode(false);
  ShowFace(false);
  SetText(high_score_label(), FormatText(kHighScoreText, {progress.high_score()}));
}

// One of three faces is meant to stand on the card: race, day or solo. Race goes first, so on the
// day's road with race mode on the race face shows and the day's face does not.
void UIManager::ShowFace(bool race_mode) const {
  Node* toggle = toggle_node();
  const bool daily = !race_mode && OnDailyRoad();
  if (Node* solo = Game::ChildAt(toggle, {0})) solo->SetActive(!race_mode && !daily);
  if (Node* race_face = Game::ChildAt(toggle, {1})) race_face->SetActive(race_mode);
  SetActive(daily_face, daily);
  SetActive(mode_hint, !daily);
}

// Asks the road that was laid, not the stored mode, because SwitchRoad changes the stored mode
// while the old road is still there. No track counts as not the day's.
bool UIManager::OnDailyRoad() const {
  const Game::Path* path = Game::Path::instance();
  return path && path->daily_road();
}

void UIManager::OnButtonDaily() {
  SwitchRoad(!OnDailyRoad());
}

// Both settings are stored before the reload, since the menu built next starts from them. Race
// mode goes off in either direction, so DAILY pressed in race mode also ends in solo.
void UIManager::SwitchRoad(bool daily) {
  Game::Progress progress = Game::Progress::Of(*this);
  progress.SetDailyMode(daily);
  progress.SetRaceMode(false);
  OnButtonRestart();
}

void UIManager::OnButtonStart() {
  // The menu and the garage are destroyed, not hidden, so nothing here can bring them back within
  // the scene; the way back to the menu is the reload in OnButtonRestart.
  scene().Destroy(panel_menu.get());
  scene().Destroy(panel_inventory.get());
  if (Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance()) car->set_isActive(true);
  if (Game::Path* path = Game::Path::instance()) path->set_isActive(true);
  SetActive(panel_game, true);
  // The race is told in solo as well, where SetUpSoloMode has already had its rivals cleared.
  if (Game::SpawnNPC* race = Game::SpawnNPC::instance()) race->OnActive();
}

void UIManager::OnButtonRestart() {
  // Asks for the scene that is active now, by its index; without a scene loader the press does
  // nothing.
  if (platform::SceneLoader* scenes = services().scenes) scenes->RequestScene(scenes->active_scene_index());
}

void UIManager::PlayClick() {
  Game::PlayInterfaceSound(scene(), "click_sound", click_clip);
}

void UIManager::OpenInventory() {
  Node* panel = panel_inventory.get();
  // The panel is destroyed when a run starts, so from then on this does nothing.
  if (!panel) return;
  panel->SetActive(true);
  FireTrigger(panel, "is_active");
  if (auto* garage = panel->GetComponent<InventoryPanel>()) garage->OnOpenInventory();
}

void UIManager::OpenOverPanel(int value, bool touched) {
  Game::Progress progress = Game::Progress::Of(*this);
  const Game::Path* path = Game::Path::instance();
  const std::optional<Game::Day> day = path ? path->daily_road() : std::nullopt;
  const auto day_best = day ? progress.daily_best(*day) : std::nullopt;
  // A day without a stored run has a best of 0, so a first run there needs at least 1 point to be
  // a new best.
  const int best = day ? (day_best ? day_best->score : 0) : progress.high_score();
  // A score equal to the best is not a new one.
  const bool beaten = touched && best < value;
  if (beaten && !day) progress.RaiseHighScore(value);
  // The comparison used the best from before this run was stored. With a best of 40, a touched run
  // of 55 shows 55 and 55; an untouched one shows 55 and 40.
  SetText(over_label(), FormatText(kOverText, {value, beaten ? value : best}));
  // Set either way, so a mark left visible in the scene is hidden when the best stands.
  SetActive(new_best, beaten);
  SetActive(panel_over, true);
  FireTrigger(panel_over.get(), "is_trigger");
  Game::PlayInterfaceSound(scene(), "over_sound", over_clip);
  // Joins the game-over sound and does not replace it.
  if (beaten) Game::PlayInterfaceSound(scene(), "best_sound", best_clip);
}

void UIManager::ShowHintAgain() {
  Game::Progress::Of(*this).SetDriftLearnt(false);
  if (menu_hint) menu_hint->text = kHintAgainText;
}

float UIManager::PerfectPitch(int value) {
  constexpr int kSemitonesPerPass = 2;
  constexpr int kHighest = 12;
  // Counts 1, 2 and 3 give 0, 2 and 4 semitones. Count 7 reaches 12 and higher counts stay there;
  // a count of 0 would give -2 and is raised to 0.
  const int semitones = std::clamp((value - 1) * kSemitonesPerPass, 0, kHighest);
  // Twelve semitones double the frequency, so 4 give a factor of about 1.26 and 12 give exactly 2.
  return std::exp2(static_cast<float>(semitones) / 12.0f);
}

void UIManager::TriggerPerfect(int value) {
  // The chime goes with the text: without the label neither is given.
  if (!perfect_text) return;
  perfect_text->text = FormatText(kPerfectText, {value});
  FireTrigger(&perfect_text->node(), "is_trigger");
  Game::PlayInterfaceSound(scene(), "perfect_sound", perfect_clip, PerfectPitch(value));
}

Node* UIManager::toggle_node() const {
  return toggle_npc ? &toggle_npc->node() : nullptr;
}
// In these paths each number goes one level deeper: {1, 1, 0} is child 1, its child 1, then that
// one's child 0. They depend on the order of children in the scene, so moving a child there means
// changing the path here and its entry in ReportMissingContent.
platform::UiText* UIManager::high_score_label() const {
  return Game::ChildComponent<platform::UiText>(toggle_node(), {0, 0});
}
platform::UiText* UIManager::level_label() const {
  return Game::ChildComponent<platform::UiText>(toggle_node(), {1, 0});
}
platform::Image* UIManager::level_bar() const {
  return Game::ChildComponent<platform::Image>(toggle_node(), {1, 1, 0});
}
platform::UiText* UIManager::over_label() const {
  return Game::ChildComponent<platform::UiText>(panel_over.get(), {0});
}

void UIManager::ReportMissingContent() const {
  Node* toggle = toggle_node();
  // The labels and the bar are looked up just as the menu does it later, so a wrong child order is
  // reported like a missing node. The sounds, menu_hint, new_best and level_up are not checked.
  const struct {
    const char* what;
    bool present;
  } parts[] = {
      {"panel_menu", bool(panel_menu)},
      {"panel_game", bool(panel_game)},
      {"toggle_npc", toggle != nullptr},
      {"Rank", bool(Rank)},
      {"raceResult", bool(raceResult)},
      {"panel_over", bool(panel_over)},
      {"perfect_text", bool(perfect_text)},
      {"panel_inventory", bool(panel_inventory)},
      {"pause_card", bool(pause_card)},
      {"daily_face", bool(daily_face)},
      {"mode_hint", bool(mode_hint)},
      {"a Level on toggle_npc", toggle && toggle->GetComponent<Game::Level>()},
      {"the high-score label (toggle_npc child 0, child 0)", high_score_label() != nullptr},
      {"the level label (toggle_npc child 1, child 0)", level_label() != nullptr},
      {"the level bar (toggle_npc child 1, child 1, child 0)", level_bar() != nullptr},
      {"the score label (panel_over child 0)", over_label() != nullptr},
  };
  std::string missing;
  for (const auto& part : parts)
    if (!part.present) missing += (missing.empty() ? "" : ", ") + std::string(part.what);
  // One notice names all the missing parts together; a complete scene logs nothing.
  if (!missing.empty()) platform::LogNotice("the menu has no " + missing + "; what needs them does nothing");
}

void UIManager::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  // The strings are the names content files use, so changing one cuts existing scenes off from the
  // field, while a member can be renamed freely. The sounds and menu_hint are not Required, so a
  // scene may leave them out.
  registry.Add<UIManager>("UIManager")
      .Field("panel_menu", &UIManager::panel_menu, Required)
      .Field("panel_game", &UIManager::panel_game, Required)
      .Field("toggle_npc", &UIManager::toggle_npc, Required)
      .Field("Rank", &UIManager::Rank, Required)
      .Field("raceResult", &UIManager::raceResult, Required)
      .Field("panel_over", &UIManager::panel_over, Required)
      .Field("perfect_text", &UIManager::perfect_text, Required)
      .Field("panel_inventory", &UIManager::panel_inventory, Required)
      .Field("click_clip", &UIManager::click_clip)
      .Field("new_best", &UIManager::new_best, Required)
      .Field("level_up", &UIManager::level_up, Required)
      .Field("over_clip", &UIManager::over_clip)
      .Field("best_clip", &UIManager::best_clip)
      .Field("perfect_clip", &UIManager::perfect_clip)
      .Field("level_clip", &UIManager::level_clip)
      .Field("pause_card", &UIManager::pause_card, Required)
      .Field("menu_hint", &UIManager::menu_hint)
      .Field("daily_face", &UIManager::daily_face, Required)
      .Field("mode_hint", &UIManager::mode_hint, Required);
}

}  // namespace Project::UI
