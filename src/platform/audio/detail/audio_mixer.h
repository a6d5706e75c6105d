#pragma once
// The mixer: a tree of named groups rooted at "Master", each with a volume in decibels, and float
// parameters exposed by name that set those volumes. Voices route their output to a group.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  // Names from the root down, joined by '/': "Master/SFX".
  const std::string& Path() const { return path_; }
  float VolumeDb() const { return volume_db_; }
  // This group's gain times every ancestor's.
  float EffectiveGain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent);

  std::string name_;
  std::string path_;
  std::shared_ptr<const AudioMixerGroup> parent_;
  float volume_db_ = 0.0f;
};

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;  // this and below is no sound at all
  static constexpr float kFullDb = 0.0f;

  // 10^(db/20), with kSilentDb and below exactly 0.
  static float DecibelsToGain(float db);

  // Creates the group "Master" and exposes its volume as the parameter "Master".
  AudioMixer();

  std::shared_ptr<const AudioMixerGroup> Master() const { return groups_.front(); }

  // Adds a group under an existing one, e.g. "Master/SFX". Returns nullptr after a notice if the parent
  // is missing or the path is taken.
  std::shared_ptr<const AudioMixerGroup> AddGroup(std::string_view path);

  // Exposes the volume of the group at group_path as a parameter; false if there is no such group.
  bool ExposeVolume(std::string parameter, std::string_view group_path);

  // The groups whose path contains `path`, parents before children.
  std::vector<std::shared_ptr<const AudioMixerGroup>> FindMatchingGroups(std::string_view path) const;

  // Sets an exposed parameter in decibels, clamped to kSilentDb..kFullDb (NaN is silent).
  // False if no parameter has that name.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& out) const;

 private:
  struct Exposed {
    std::string parameter;
    std::shared_ptr<AudioMixerGroup> group;
  };

  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view path) const;
  const Exposed* FindExposed(std::string_view parameter) const;

  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace platform
