/*
 * Keeps the group tree and the parameters that set its volumes. Groups sit in one flat list and
 * hold a pointer to their parent, so gain is worked out by walking upwards on each request and a
 * change to a parent reaches its descendants without being copied. Callers get const groups;
 * SetFloat is the way to change a volume, through an exposed parameter.
 */
#include "platform/audio/detail/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent)
    : name_(std::move(name)),
      path_(parent ? parent->Path() + "/" + name_ : name_),
      parent_(std::move(parent)) {}

float AudioMixerGroup::EffectiveGain() const {
  const float own = AudioMixer::DecibelsToGain(volume_db_);
  // Gains multiply, so decibels add: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01. A
  // silent ancestor makes the result 0.
  return parent_ ? own * parent_->EffectiveGain() : own;
}

float AudioMixer::DecibelsToGain(float db) {
  // Written as a negated comparison so that NaN also yields 0.
  if (!(db > kSilentDb)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

AudioMixer::AudioMixer() {
  groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr)));
  exposed_.push_back({"Master", groups_.front()});
}

std::shared_ptr<const AudioMixerGroup> AudioMixer::AddGroup(std::string_view path) {
  // "Master/SFX/UI" splits into parent "Master/SFX" and name "UI". Without a slash the parent path
  // is empty, which matches no group, so "Master" stays the only root.
  const std::size_t slash = path.rfind('/');
  const std::string_view parent_path =
      slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::shared_ptr<AudioMixerGroup> parent = FindGroup(parent_path);
  if (!parent || name.empty() || FindGroup(path)) {
    LogNotice("cannot add mixer group '" + std::string(path) +
              "': it needs an existing parent and a new name");
    return nullptr;
  }
  groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::string(name), parent)));
  return groups_.back();
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view group_path) {
  std::shared_ptr<AudioMixerGroup> group = FindGroup(group_path);
  // A parameter name can be used once, but one group may have several parameters.
  if (!group || FindExposed(parameter)) return false;
  exposed_.push_back({std::move(parameter), std::move(group)});
  return true;
}

std::vector<std::shared_ptr<const AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view path) const {
  std::vector<std::shared_ptr<const AudioMixerGroup>> matches;
  for (const auto& group : groups_) {
    // A plain substring test, so "Master" or an empty path matches every group.
    if (group->Path().find(path) != std::string::npos) matches.push_back(group);
  }
  return matches;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const Exposed* exposed = FindExposed(parameter);
  if (!exposed) return false;
  // NaN is handled apart because clamp would return it unchanged. A request for +6 dB is stored as
  // 0.
  exposed->group->volume_db_ = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, kFullDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& out) const {
  const Exposed* exposed = FindExposed(parameter);
  if (!exposed) return false;
  out = exposed->group->VolumeDb();
  return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view path) const {
  auto found =
      std::find_if(groups_.begin(), groups_.end(), [&](const auto& group) { return group->Path() == path; });
  return found == groups_.end() ? nullptr : *found;
}

// The pointer leads into exposed_ and is valid only until the next ExposeVolume, which may move
// the elements.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  auto found = std::find_if(exposed_.begin(), exposed_.end(),
                            [&](const Exposed& exposed) { return exposed.parameter == parameter; });
  return found == exposed_.end() ? nullptr : &*found;
}

}  // namespace platform
