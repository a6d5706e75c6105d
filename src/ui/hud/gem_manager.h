#pragma once
// The player's gem balance: shown on two labels of the interface, kept in the player's progress on
// every change, and changed only through this counter (gems picked up on the track, which it hears
// from the car, race awards, the garage). Each change is kept as the gems won or spent, added to
// what the store holds, so gems another copy of the game kept meanwhile stay, and show with the
// next change.
#include <memory>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class AudioClip;
class UiText;
}  // namespace platform

namespace Project::UI {

class GemManager : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The counter of the scene; absent once its node has been destroyed.
  static GemManager* instance() { return instance_.get(); }

  // Editor-set. text_sd repeats the balance, one second behind during an award.
  platform::Ref<platform::UiText> text;
  platform::Ref<platform::UiText> text_sd;
  std::shared_ptr<const platform::AudioClip> clip_set;

  int value() const { return gem_value_; }
  // The gems this counter has added and taken away since the scene began: this copy of the game's
  // own, where the balance also holds what another copy stored.
  int changed_here() const { return changed_here_; }
  // Takes the stored balance, which another copy of the game may have changed, and shows it; the
  // garage does so before it weighs prices against the balance.
  void Reread();
  // Adds gems won (or, below 0, spent: the caller checks the balance covers them), shows the
  // kept balance on both labels and plays "is_trigger".
  void Add(int amount);

  // Adds an award with a short animation: "set_trigger", 0.1 s later the sum with the balance
  // of that moment (stored and shown on `text`), 1 s after that on `text_sd`. The caller
  // starts it on a behaviour of its own, which hosts it.
  platform::Routine SetValue(int amount);

  // Plays clip_set once into the mixer's first "Master" group; for an event bound in the content.
  void PlayAudioSetValue();

  void Awake() override;
  void Start() override;

  static constexpr float kAwardDelay = 0.1f;
  static constexpr float kShadowDelay = 1.0f;
  static constexpr float kSoundLife = 1.0f;

 private:
  // Adds to the stored balance and takes the sum as the counter's.
  void AddToBalance(int amount);
  void FireTrigger(const char* trigger) const;

  static thread_local platform::Ref<GemManager> instance_;

  int gem_value_ = 0;
  int changed_here_ = 0;
};

}  // namespace Project::UI
