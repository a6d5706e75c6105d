/*
 * Ties the names used in content files to members and setters of the animation, sound and camera
 * components.
 */
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"

namespace platform {

void RegisterMediaComponents(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator").Field("controller", &Animator::controller, Required);
  // Volume and pitch go through their setters, so values from content are clamped too. The output
  // group has no field here, so it stays null and plays into "Master" unless code sets it.
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::set_volume)
      .Field("pitch", &AudioSource::set_pitch)
      .Field("loop", &AudioSource::loop)
      .Field("play_on_awake", &AudioSource::play_on_awake);
  registry.Add<VirtualCamera>("VirtualCamera")
      .Field("orthographic_size", &VirtualCamera::orthographic_size, PositiveFinite())
      .Field("follow", &VirtualCamera::follow)
      .Field("damping", &VirtualCamera::damping)
      .Field("offset", &VirtualCamera::offset)
      .Field("lookahead", &VirtualCamera::lookahead)
      .Field("priority", &VirtualCamera::priority);
}

}  // namespace platform
