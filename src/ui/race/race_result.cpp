/*
 * Ends a race on the screen. The ranking's finished signal fills the list of finishers and starts
 * IsFinish; its over signal opens the game-over panel with a small reward. IsFinish is a routine
 * spread over many frames: it adds a box for one finisher at a time, lets it grow, then pays the
 * player's award and brings in the continue button. The box's label and the payment both take
 * their numbers from AwardFor, so they agree.
 */
#include "ui/race/race_result.h"

#include <algorithm>
#include <string>

#include "game/progress/progress.h"
#include "game/race/place_label.h"
#include "game/race/ranking.h"
#include "game/race/spawn_npc.h"
#include "game/support/child_component.h"
#include "game/support/fit_to_height.h"
#include "game/support/one_shot_sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_text.h"
#include "ui/hud/gem_manager.h"
#include "ui/menu/text_format.h"

namespace Project::UI {

using Game::ChildAt;
using Game::ChildComponent;
using platform::Node;

namespace {

// Also the number of rows in the award table. The notice in ReportMissingFinishContent and the
// MinSize in RegisterType write the 4 out themselves, so a change here has to be made there too.
constexpr std::size_t kBackgrounds = 4;
constexpr float kGemDelay = 1.0f;

void SetText(platform::UiText* label, const std::string& text) {
  if (label) label->text = text;
}

void Colour(platform::UiText* label, platform::Color color) {
  if (label) label->set_color(color);
}

void ShowPicture(Node* picture, const std::shared_ptr<platform::Sprite>& sprite) {
  if (auto* image = picture ? picture->GetComponent<platform::Image>() : nullptr) image->sprite = sprite;
  Game::FitToHeight(picture, sprite.get(), RaceResult::kPictureHeight);
}

}  // namespace

thread_local platform::Ref<RaceResult> RaceResult::instance_;

void RaceResult::Awake() {
  instance_ = this;
}

void RaceResult::Start() {
  const Game::SpawnNPC* race = Game::SpawnNPC::instance();
  Game::Ranking* ranking = race ? race->Rank() : nullptr;
  // Connected once, here: without a race or its ranking at this point, neither panel opens through
  // a signal.
  if (!ranking) return;
  // An entry's place is nothing more than its position in the list, so the cars must be added in
  // the order the ranking gives.
  ranking->finished.Connect(*this, [this](const std::vector<Game::RankedCar>& order) {
    for (const Game::RankedCar& car : order) AddToListResult(car.sprite, car.name);
    ShowFinish();
  });
  ranking->over.Connect(*this, [this](int completed) { ShowOver(completed); });
}

RaceResult::Award RaceResult::AwardFor(int place) {
  static constexpr Award kAwards[kBackgrounds] = {{25, 90}, {10, 45}, {5, 15}, {1, 5}};
  // Place 1 takes the first row, place 4 and any later place the last; a place below 1 is treated
  // as 1.
  return kAwards[std::clamp(place, 1, static_cast<int>(kBackgrounds)) - 1];
}

void RaceResult::AddToListResult(std::shared_ptr<platform::Sprite> sprite, std::string pname) {
  list_result_.push_back({std::move(sprite), std::move(pname)});
}

void RaceResult::AddExperience(int amount) const {
  Game::Progress::Of(*this).AddExperience(amount);
}

void RaceResult::ShowOver(int value) {
  if (over_panel) {
    over_panel->SetActive(true);
    SetText(ChildComponent<platform::UiText>(over_panel.get(), {0}), FormatText(kOverText, {value}));
    if (auto* animator = over_panel->GetComponent<platform::Animator>()) animator->SetTrigger("is_trigger");
  }
  Game::PlayInterfaceSound(scene(), "over_sound", over_clip);
  // Outside the panel's check, so the reward is given even when the scene has no such panel: 1
  // experience now, 1 gem after the delay.
  AddExperience(1);
  StartRoutine(IncreaseGem());
}

platform::Routine RaceResult::IncreaseGem() {
  co_await platform::WaitSeconds{kGemDelay};
  // Looked up after the wait, not before it, so a manager that went away meanwhile is not used.
  if (GemManager* gems = GemManager::instance()) gems->Add(1);
}

void RaceResult::ShowFinish() {
  if (live_score) live_score->SetActive(false);
  StartRoutine(IsFinish());
}

void RaceResult::ReportMissingFinishContent() const {
  if (!box_result || !rank_result)
    platform::LogNotice("the finish panel has no result box template or list; it lists no cars");
  if (img_box_result.size() < kBackgrounds)
    platform::LogNotice("the finish panel has " + std::to_string(img_box_result.size()) +
                        " place backgrounds of the 4 it needs; later places show none");
}

Node* RaceResult::AddBox(const BoxResult& entry, int place) {
  if (!box_result || !rank_result) return nullptr;
  Node& box = box_result.Instantiate(scene(), rank_result.get());
  // Places 1 to 4 give indexes 0 to 3, and place 5 gives 3 again. A place of 0 would wrap around
  // in the subtraction; IsFinish counts from 1.
  const std::size_t background = std::min(static_cast<std::size_t>(place), kBackgrounds) - 1;
  if (auto* image = box.GetComponent<platform::Image>())
    image->sprite = background < img_box_result.size() ? img_box_result[background] : nullptr;

  // These paths are the box template's layout: child 0 holds the place label, and child 1 holds
  // the picture, the name and the award as its children 0, 1 and 2. Reordering the template breaks
  // them.
  auto* place_label = ChildComponent<platform::UiText>(&box, {0, 0});
  auto* name_label = ChildComponent<platform::UiText>(&box, {1, 1});
  auto* award_label = ChildComponent<platform::UiText>(&box, {1, 2, 0});
  SetText(place_label, Game::PlaceLabel(place));
  Node* picture = ChildAt(&box, {1, 0});
  ShowPicture(picture, entry._sprite);
  ShowPicture(ChildAt(picture, {0}), entry._sprite);
  SetText(name_label, entry._name);
  const Award award = AwardFor(place);
  SetText(award_label, FormatText(kAwardText, {award.exp, award.gems}));
  // The player is known by name alone, here for the colour and in IsFinish for the award.
  if (entry._name == Game::kPlayerName)
    for (platform::UiText* label : {place_label, name_label, award_label}) Colour(label, kPlayerColor);
  return &box;
}

void RaceResult::SetScale(Node& node, float t) const {
  // The curve's value is the size, not t itself, so what it gives at the end is the size the box
  // keeps.
  const float scale = anim_box.Evaluate(t);
  node.set_local_scale({scale, scale, 0});
}

platform::Routine RaceResult::IsFinish() {
  // The awards are given once per run, however often the finish is shown.
  if (finish_shown_) co_return;
  finish_shown_ = true;
  ReportMissingFinishContent();
  Game::PlayInterfaceSound(scene(), "finish_sound", finish_clip);
  if (finish_panel) finish_panel->SetActive(true);

  // The list as it was handed over; nothing added later joins this finish.
  const std::vector<BoxResult> finishers = list_result_;
  // How fast a box grows, one less for each box until it stays at 1. From a speed of 3 the boxes
  // would take about a third of a second, then half a second, then a second each.
  int multi = kFirstBoxSpeed;
  int player_exp = 0;
  int player_earn = 0;
  int place = 0;
  for (const BoxResult& entry : finishers) {
    ++place;
    // Held as a Ref because the loop below waits across frames and the box may be destroyed in
    // between. With no box the loop still runs its time, and the player's award is still found.
    const platform::Ref<Node> box = AddBox(entry, place);
    if (entry._name == Game::kPlayerName) {
      const Award award = AwardFor(place);
      player_exp = award.exp;
      player_earn = award.gems;
    }
    float t = 0;
    while (t < 1) {
      t += scene().time().frame_delta * static_cast<float>(multi);
      if (box) SetScale(*box, t);
      co_await platform::NextFrame{};
    }
    if (multi > 1) --multi;
  }

  // Paid after the last box has grown. If the player is not in the list, the amounts are still 0.
  AddExperience(player_exp);
  // Started as a routine of its own and not waited for, so the continue button comes in meanwhile.
  if (GemManager* gems = GemManager::instance()) StartRoutine(gems->SetValue(player_earn));

  float t = 0;
  do {
    t += kContinueSpeed * scene().time().frame_delta;
    // The button grows along the boxes' curve, so a change to anim_box changes both.
    if (btn_continue) SetScale(*btn_continue, t);
    co_await platform::NextFrame{};
  } while (t < 1);
  co_await platform::NextFrame{};
}

void RaceResult::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<RaceResult>("RaceResult")
      .Field("over_panel", &RaceResult::over_panel, Required)
      .Field("finish_panel", &RaceResult::finish_panel, Required)
      .Field("live_score", &RaceResult::live_score)
      .Field("rank_result", &RaceResult::rank_result, Required)
      .Field("btn_continue", &RaceResult::btn_continue, Required)
      .Field("box_result", &RaceResult::box_result, Required)
      .Field("anim_box", &RaceResult::anim_box, Required)
      // First, second, third and every later place have a background each.
      .Field("img_box_result", &RaceResult::img_box_result, Required, platform::MinSize{4})
      .Field("over_clip", &RaceResult::over_clip)
      .Field("finish_clip", &RaceResult::finish_clip);
}

}  // namespace Project::UI
