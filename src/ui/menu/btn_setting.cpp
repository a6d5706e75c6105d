/*
 * Each switch handler flips its own flag, then passes the new value on to the icon, the running
 * game and the stored progress. Start replays the stored values through the same handlers, so
 * restoring a setting and pressing its button take one path. The panel's open flag is separate
 * from these and only picks which animator trigger is fired.
 */
#include "ui/menu/btn_setting.h"

#include "game/cars/ghost_car.h"
#include "game/cars/player_behaviour.h"
#include "game/progress/progress.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/content/component_registry.h"
#include "platform/core/color.h"
#include "platform/scene/node.h"
#include "platform/scene/services.h"
#include "platform/ui/image.h"

namespace Project::UI {

namespace {

constexpr platform::Color kOffTint{1, 0, 0, 1};

void ShowSwitch(const platform::Ref<platform::Image>& icon, const platform::Ref<platform::Node>& slash,
                bool disabled) {
  if (icon) icon->tint = disabled ? kOffTint : platform::Color::White();
  if (slash) slash->SetActive(disabled);
}

}  // namespace

// Relies on the flags still holding their initial false. Run a second time, it would flip a stored
// "off" back to on and store that.
void BtnSetting::Start() {
  const Game::Progress progress = Game::Progress::Of(*this);
  // The flags start as on, so one switch each brings a kept "off" back.
  if (progress.sound_off()) OnBtnAudioClick();
  if (progress.vibration_off()) OnBtnHapticClick();
  if (progress.ghosts_off()) OnBtnGhostClick();
}

void BtnSetting::OnBtnClick() {
  const bool was_open = is_open_;
  // The flag changes only here. Calling OnBtnOpen or OnBtnClose directly fires the trigger but
  // leaves is_open() as it was, so the next click would fire the same trigger again.
  is_open_ = !is_open_;
  if (was_open)
    OnBtnClose();
  else
    OnBtnOpen();
}

void BtnSetting::OnBtnOpen() {
  FireTrigger("is_open");
}

void BtnSetting::OnBtnClose() {
  FireTrigger("is_close");
}

// Off sets the volume to -80 dB, an amplitude factor of 10^(-80/20) = 0.0001; on sets 0 dB, a
// factor of 1.
void BtnSetting::OnBtnAudioClick() {
  is_disable_audio_ = !is_disable_audio_;
  ShowSwitch(audio_img, audio_off, is_disable_audio_);
  // The game's one mixer, which every sound plays through.
  if (platform::AudioSystem* audio = services().audio)
    audio->mixer().SetFloat("Master", is_disable_audio_ ? kSilentDb : kFullDb);
  Game::Progress::Of(*this).SetSoundOff(is_disable_audio_);
}

void BtnSetting::OnBtnHapticClick() {
  is_disable_haptic_ = !is_disable_haptic_;
  ShowSwitch(haptic_img, haptic_off, is_disable_haptic_);
  // After a crash the car may be gone; the setting is stored all the same.
  if (Game::PlayerBehaviour* car = Game::PlayerBehaviour::instance())
    car->disable_haptic = is_disable_haptic_;
  Game::Progress::Of(*this).SetVibrationOff(is_disable_haptic_);
}

void BtnSetting::OnBtnGhostClick() {
  is_disable_ghost_ = !is_disable_ghost_;
  ShowSwitch(ghost_img, ghost_off, is_disable_ghost_);
  // Show takes the opposite sense of the flag, so a disabled ghost gives Show(false). With no
  // ghost in the scene the choice is still stored below.
  if (Game::GhostCar* ghost = Game::GhostCar::instance()) ghost->Show(!is_disable_ghost_);
  Game::Progress::Of(*this).SetGhostsOff(is_disable_ghost_);
}

void BtnSetting::FireTrigger(const char* trigger) const {
  if (auto* animator = node().GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

void BtnSetting::RegisterType(platform::ComponentRegistry& registry) {
  using platform::Required;
  registry.Add<BtnSetting>("BtnSetting")
      .Field("audio_img", &BtnSetting::audio_img, Required)
      .Field("haptic_img", &BtnSetting::haptic_img, Required)
      .Field("audio_off", &BtnSetting::audio_off, Required)
      .Field("haptic_off", &BtnSetting::haptic_off, Required)
      .Field("ghost_img", &BtnSetting::ghost_img, Required)
      .Field("ghost_off", &BtnSetting::ghost_off, Required);
}

}  // namespace Project::UI
