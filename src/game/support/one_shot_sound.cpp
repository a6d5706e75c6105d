/*
 * Plays a clip on a node created for it alone, so sounds can overlap without sharing a source.
 * PlayInterfaceSound builds on PlayOneShot and adds the timed removal.
 */
#include "game/support/one_shot_sound.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace Project::Game {

platform::Node& PlayOneShot(platform::Scene& scene, std::string name,
                            const std::shared_ptr<const platform::AudioClip>& clip) {
  platform::Node& sound = scene.CreateNode(std::move(name));
  auto& source = sound.AddComponent<platform::AudioSource>();
  if (const platform::AudioSystem* audio = scene.services().audio) {
    const auto groups = audio->mixer().FindMatchingGroups("Master");
    if (!groups.empty()) source.output = groups.front();
  }
  source.clip = clip;
  source.Play();
  return sound;
}

void PlayInterfaceSound(platform::Scene& scene, std::string name,
                        const std::shared_ptr<const platform::AudioClip>& clip, float pitch) {
  // The pitch divides the clip's length below, so zero or less gives no usable lifetime.
  if (!clip || pitch <= 0) return;
  // A little past the end, so the voice is never cut on its last samples.
  constexpr float kTail = 0.1f;
  platform::Node& sound = PlayOneShot(scene, std::move(name), clip);
  // PlayOneShot has just added this source, so the pointer is not null.
  sound.GetComponent<platform::AudioSource>()->set_pitch(pitch);
  // A 1 s clip at pitch 2 goes after 1 / 2 + 0.1 = 0.6 s.
  scene.Destroy(&sound, clip->DurationSeconds() / pitch + kTail);
}

}  // namespace Project::Game
