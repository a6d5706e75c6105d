#pragma once
// The settings panel: one button slides it open or closed (the node's animator plays
// "is_open" and "is_close"), and three switches turn the game's sound, the device's
// vibration and the ghost of the player's best run off or back on. While a setting is off its switch's icon
// is tinted red and a slash is shown across it (a tint alone is easy to miss, and lost on eyes that tell no
// red). What is off is kept in the player's progress, and switched off again before the first frame of every
// scene.
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class Image;
class Node;
}  // namespace platform

namespace Project::UI {

class BtnSetting : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // Editor-set: the icons of the sound, the vibration and the ghost switches.
  platform::Ref<platform::Image> audio_img;
  platform::Ref<platform::Image> haptic_img;
  platform::Ref<platform::Image> ghost_img;
  // Editor-set: the slash across each icon, shown while its setting is off.
  platform::Ref<platform::Node> audio_off;
  platform::Ref<platform::Node> haptic_off;
  platform::Ref<platform::Node> ghost_off;

  // The settings button: opens the panel when closed, closes it when open.
  void OnBtnClick();
  void OnBtnOpen();
  void OnBtnClose();
  // The switches: each inverts its own setting, and the store follows.
  void OnBtnAudioClick();
  void OnBtnHapticClick();
  void OnBtnGhostClick();

  bool is_open() const { return is_open_; }
  bool is_disable_audio() const { return is_disable_audio_; }
  bool is_disable_haptic() const { return is_disable_haptic_; }
  bool is_disable_ghost() const { return is_disable_ghost_; }

  void Start() override;

  // The master volume in decibels with sound off and on.
  static constexpr float kSilentDb = -80;
  static constexpr float kFullDb = 0;

 private:
  void FireTrigger(const char* trigger) const;

  bool is_open_ = false;
  bool is_disable_audio_ = false;
  bool is_disable_haptic_ = false;
  bool is_disable_ghost_ = false;
};

}  // namespace Project::UI
