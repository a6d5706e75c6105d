/*
 * Runs two independent fades from Update: the background colour towards an entry of list_color,
 * and the saturation towards new_saturation_. RandomIndexColor and SetDefaultColor merely choose
 * the index and raise change_color_; AdvanceColorChange does the fading and, on arrival, adopts
 * the index and recolours the labels. The saturation goes into two materials and also dims the
 * background. Start gives background_ the value both fades build on.
 */
#include "game/track/enviroment_behaviour.h"

#include <cmath>

#include "game/support/scene_random.h"
#include "platform/content/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/text_label.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

using platform::Color;

thread_local platform::Ref<EnviromentBehaviour> EnviromentBehaviour::instance_;

// The environment that wakes last on a thread is the one instance() returns.
void EnviromentBehaviour::Awake() {
  instance_ = this;
}

void EnviromentBehaviour::Start() {
  if (const Color* first = ColorAt(0)) {
    background_ = *first;
    ShowBackground(background_);
  } else {
    // Without colours the scene keeps the camera's own background, and only the saturation fades.
    platform::LogNotice("the environment has no colours in list_color; the background keeps its colour");
    if (const platform::Camera* camera = platform::Camera::main(scene())) background_ = camera->background;
  }
  // A saturation target set before Start is dropped here, so the scene opens without a fade.
  new_saturation_ = current_saturation_;
  // Written once by hand, because AdvanceSaturation leaves the materials alone while nothing
  // changes.
  ApplySaturation(current_saturation_);
}

void EnviromentBehaviour::Update() {
  const float dt = scene().time().frame_delta;
  // The colour goes first: both steps write the camera's background, and in a frame where both run
  // the dimmed colour has to be the one that stays.
  AdvanceColorChange(dt);
  AdvanceSaturation(dt);
}

Color EnviromentBehaviour::current_color() const {
  const Color* target = ColorAt(new_color_index_);
  return target ? *target : background_;
}

void EnviromentBehaviour::RandomIndexColor() {
  // The indices are compared, not change_color_. If SetDefaultColor turns back a fade from colour
  // 0 to 2, both indices are 0 and a random change may take over at once.
  if (current_color_index_ != new_color_index_) return;
  // One colour has no other to change to, and the draw below would never end.
  const int count = static_cast<int>(list_color.size());
  if (count < 2) return;
  platform::Random& random = CosmeticRandom(*this);
  do {
    new_color_index_ = random.Range(0, count);
    change_color_ = true;
  } while (new_color_index_ == current_color_index_);
}

void EnviromentBehaviour::SetDefaultColor() {
  if (list_color.empty()) return;
  // With colour 0 already shown, the next update finds the fade finished and just recolours the
  // labels.
  new_color_index_ = 0;
  change_color_ = true;
}

const Color* EnviromentBehaviour::ColorAt(int index) const {
  if (index < 0 || index >= static_cast<int>(list_color.size())) return nullptr;
  return &list_color[static_cast<std::size_t>(index)];
}

void EnviromentBehaviour::ShowBackground(Color color) const {
  if (platform::Camera* camera = platform::Camera::main(scene())) camera->background = color;
}

void EnviromentBehaviour::ApplySaturation(float value) const {
  if (car) car->SetFloat("_Saturation", value);
  if (track) track->SetFloat("_Multi", value);
}

void EnviromentBehaviour::AdvanceColorChange(float dt) {
  if (!change_color_) return;
  const Color* found = ColorAt(new_color_index_);
  if (!found) return;
  const Color target = *found;
  // Covers a share of the remaining gap, so the fade slows as it nears the target: at 60 frames a
  // second, 1.5 / 60 = 2.5% a frame. The clamp keeps a long frame from overshooting.
  background_ = background_ + (target - background_) * platform::Clamp01(kColorRate * dt);
  ShowBackground(background_);
  // Alpha does not count, and the background is left where the fade put it.
  if (std::fabs(background_.r - target.r) < kColorReached &&
      std::fabs(background_.g - target.g) < kColorReached &&
      std::fabs(background_.b - target.b) < kColorReached) {
    current_color_index_ = new_color_index_;
    change_color_ = false;
    // Older labels change only now; one coloured during the fade already got the target through
    // current_color.
    RecolorLabels();
  }
}

void EnviromentBehaviour::AdvanceSaturation(float dt) {
  if (!(std::fabs(new_saturation_ - current_saturation_) > kSaturationReached)) return;
  current_saturation_ += (new_saturation_ - current_saturation_) * platform::Clamp01(kSaturationRate * dt);
  ApplySaturation(current_saturation_);
  // background_ itself stays undimmed, so the dimming does not build up from frame to frame. A
  // saturation of 0.9 shows 0.9 of the colour, one of 0.3 stops at the floor of 0.8.
  ShowBackground(background_ * platform::Clamp(current_saturation_, kDimFloor, 1.0f));
}

void EnviromentBehaviour::ColourScoreLabel(platform::TextLabel& label) const {
  label.set_color(current_color().WithAlpha(kLabelAlpha));
}

void EnviromentBehaviour::RecolorLabels() const {
  if (!listStack) return;
  for (const platform::Node* child : listStack->children())
    if (auto* label = child->GetComponent<platform::TextLabel>()) ColourScoreLabel(*label);
}

void EnviromentBehaviour::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<EnviromentBehaviour>("EnviromentBehaviour")
      .Field("points_transform", &EnviromentBehaviour::points_transform, Required)
      .Field("stacks_transform", &EnviromentBehaviour::stacks_transform, Required)
      .Field("line_transfrom", &EnviromentBehaviour::line_transfrom, Required)
      .Field("listStack", &EnviromentBehaviour::listStack, Required)
      .Field("car", &EnviromentBehaviour::car, Required)
      .Field("track", &EnviromentBehaviour::track, Required)
      // A change of colour draws another colour than the one shown, so it needs two.
      .Field("list_color", &EnviromentBehaviour::list_color, Required, platform::MinSize{2});
}

}  // namespace Project::Game
