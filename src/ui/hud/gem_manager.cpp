/*
 * Keeps the gem balance in step with the stored progress and shows it on two labels. Pickups
 * signalled by the car go through Add and awards through SetValue; both change the balance in
 * AddToBalance. Where progress is not kept, gem_value_ alone carries the balance.
 */
#include "ui/hud/gem_manager.h"

#include <string>

#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "game/support/one_shot_sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/component_registry.h"
#include "platform/core/mathf.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

namespace {

void Show(const platform::Ref<platform::UiText>& label, int balance) {
  if (label) label->text = std::to_string(balance);
}

}  // namespace

thread_local platform::Ref<GemManager> GemManager::instance_;

void GemManager::Awake() {
  instance_ = this;
}

void GemManager::Start() {
  Game::Progress::Of(*this).AddGems(0);
  Reread();
  // The connection is tried only here, so without a car at this moment its pickups are not
  // counted.
  if (Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance())
    car->gem_collected.Connect(*this, [this] { Add(1); });
}

void GemManager::Reread() {
  // Without kept progress the counter's own value stands, as there is no stored one to take.
  if (const Game::Progress progress = Game::Progress::Of(*this); progress.kept())
    gem_value_ = progress.gems();
  Show(text, gem_value_);
  Show(text_sd, gem_value_);
}

void GemManager::Add(int amount) {
  AddToBalance(amount);
  Show(text, gem_value_);
  Show(text_sd, gem_value_);
  FireTrigger("is_trigger");
}

platform::Routine GemManager::SetValue(int amount) {
  // The routine runs on the caller's behaviour, so it may outlive this counter.
  const platform::Ref<GemManager> self = this;
  FireTrigger("set_trigger");
  co_await platform::WaitSeconds{kAwardDelay};
  if (!self) co_return;
  // The balance of this moment, so that changes made during the wait stay in the sum.
  AddToBalance(amount);
  Show(text, gem_value_);
  co_await platform::WaitSeconds{kShadowDelay};
  // Checked again after the second wait, since the counter may have been destroyed during it as
  // well.
  if (!self) co_return;
  Show(text_sd, gem_value_);
}

void GemManager::PlayAudioSetValue() {
  scene().Destroy(&Game::PlayOneShot(scene(), "gem_sound", clip_set), kSoundLife);
}

void GemManager::AddToBalance(int amount) {
  // Saturating, so a sum beyond the range of int stops at its limit instead of overflowing.
  changed_here_ = platform::SaturatingAdd(changed_here_, amount);
  Game::Progress progress = Game::Progress::Of(*this);
  if (!progress.kept()) {
    gem_value_ = platform::SaturatingAdd(gem_value_, amount);
    return;
  }
  progress.AddGems(amount);
  // Read back rather than added up here: if the counter shows 300 while another copy has brought
  // the store to 500, spending 200 leaves 300, not 100.
  gem_value_ = progress.gems();
}

void GemManager::FireTrigger(const char* trigger) const {
  if (auto* animator = node().GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

void GemManager::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<GemManager>("GemManager")
      .Field("text", &GemManager::text, platform::Required)
      .Field("text_sd", &GemManager::text_sd, platform::Required)
      .Field("clip_set", &GemManager::clip_set);
}

}  // namespace Project::UI
