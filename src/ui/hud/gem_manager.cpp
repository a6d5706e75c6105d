#include "ui/hud/gem_manager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/support/one_shot_sound.h"
#include "platform/anim/animator.h"
#include "platform/core/mathf.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_text.h"

namespace Project::UI {

namespace {

constexpr const char* kGemKey = "gem";

void Show(const platform::Ref<platform::UiText>& label, int balance) {
  if (label) label->text = std::to_string(balance);
}

}  // namespace

platform::Ref<GemManager> GemManager::instance_;

void GemManager::Awake() {
  instance_ = this;
}

void GemManager::Start() {
  if (platform::PrefStore* prefs = services().prefs)
    if (!prefs->HasKey(kGemKey)) prefs->AddInt(kGemKey, 0);
  Reread();
}

void GemManager::Reread() {
  if (const platform::PrefStore* prefs = services().prefs) gem_value_ = prefs->GetInt(kGemKey);
  Show(text, gem_value_);
  Show(text_sd, gem_value_);
}

void GemManager::set_value(int balance) {
  const long long change = static_cast<long long>(balance) - gem_value_;
  AddToBalance(static_cast<int>(std::clamp<long long>(change, INT_MIN, INT_MAX)));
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
  if (!self) co_return;
  Show(text_sd, gem_value_);
}

void GemManager::PlayAudioSetValue() {
  scene().Destroy(&Game::PlayOneShot(scene(), "gem_sound", clip_set), kSoundLife);
}

void GemManager::AddToBalance(int amount) {
  changed_here_ = platform::SaturatingAdd(changed_here_, amount);
  platform::PrefStore* prefs = services().prefs;
  if (!prefs) {
    gem_value_ = platform::SaturatingAdd(gem_value_, amount);
    return;
  }
  prefs->AddInt(kGemKey, amount);
  gem_value_ = prefs->GetInt(kGemKey);
}

void GemManager::FireTrigger(const char* trigger) const {
  if (auto* animator = node().GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace Project::UI
