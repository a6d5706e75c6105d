/*
 * Turns an animation's JSON file into an AnimatorController, or into a message saying what is
 * wrong and where. LoadAnimatorController checks the name, finds the file and gives the parsed
 * root to a Reader, whose Read walks it from the top. The helpers take a value together with its
 * path in the file, and the first problem throws a ContentError that ends the whole walk. The
 * loader catches it and returns null, so a half-built controller never gets out.
 */
#include "platform/content/animation_assets.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/anim/animator_controller.h"
#include "platform/content/detail/content_error.h"
#include "platform/content/detail/json_file.h"
#include "platform/resources/resource_folder.h"
#include "platform/resources/resource_name.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Holds just the file name for messages. The place inside the file is handed down as a growing
// path, such as "/states/0/clip/tracks/2/curve/1/0" for the time of a curve's second key.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& path, std::string_view what) const {
    throw ContentError({file_, path}, what);
  }
  // A missing optional key gives a shared null value, so callers test is_null() and treat an
  // absent key and an explicit null alike. A required key that holds null passes here and is
  // refused by the caller's own type check. The reference points into `object` or at the static
  // null, so `object` must outlive it.
  const Json& Member(const Json& object, const std::string& path, const char* key, bool required) const {
    static const Json missing;
    if (!object.contains(key)) {
      if (required) Fail(path, std::string("needs \"") + key + "\"");
      return missing;
    }
    return object.at(key);
  }
  // Comes before the Member calls on an object, since it also proves that the value is an object.
  // A misspelt key such as "lop" in a clip is an error at its own path instead of being silently
  // ignored.
  void OnlyKeys(const Json& object, const std::string& path, std::set<std::string> allowed) const {
    if (!object.is_object()) Fail(path, "must be an object");
    for (const auto& [key, _] : object.items())
      if (!allowed.count(key)) Fail(path + "/" + key, "unknown key");
  }
  std::string String(const Json& v, const std::string& path) const {
    if (!v.is_string()) Fail(path, "must be a string");
    return v.get<std::string>();
  }
  float Number(const Json& v, const std::string& path) const {
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(path, "must be a finite number");
    return v.get<float>();
  }
  // A key of two numbers gets flat tangents: [0.3, 1] becomes time 0.3, value 1, in 0, out 0.
  // Three numbers are refused, so one tangent cannot be given without the other.
  Curve ReadCurve(const Json& v, const std::string& path) const {
    if (!v.is_array() || v.empty()) Fail(path, "must be a list of keys [t, v] or [t, v, in, out]");
    std::vector<CurveKey> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      const Json& k = v[i];
      if (!k.is_array() || (k.size() != 2 && k.size() != 4)) Fail(at, "a key is [t, v] or [t, v, in, out]");
      CurveKey key{Number(k[0], at + "/0"), Number(k[1], at + "/1"), 0, 0};
      if (k.size() == 4) {
        key.in_tangent = Number(k[2], at + "/2");
        key.out_tangent = Number(k[3], at + "/3");
      }
      keys.push_back(key);
    }
    return Curve(std::move(keys));
  }
  std::shared_ptr<const AnimationClip> ReadClip(const Json& v, const std::string& path,
                                                const std::string& name) const {
    OnlyKeys(v, path, {"duration", "loop", "tracks"});
    const float duration = Number(Member(v, path, "duration", true), path + "/duration");
    if (duration < 0) Fail(path + "/duration", "must not be negative");
    const Json& loop = Member(v, path, "loop", false);
    if (!loop.is_null() && !loop.is_boolean()) Fail(path + "/loop", "must be true or false");
    // Anything but an explicit true leaves the clip not looping. A duration of 0 is accepted.
    auto clip = std::make_shared<AnimationClip>(name, duration, loop.is_boolean() && loop.get<bool>());
    const Json& tracks = Member(v, path, "tracks", false);
    if (!tracks.is_null() && !tracks.is_array()) Fail(path + "/tracks", "must be a list");
    // The size of a null value is 0, so a clip without tracks skips the loop and stays empty.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = path + "/tracks/" + std::to_string(i);
      OnlyKeys(tracks[i], at, {"target", "property", "curve"});
      const Json& target = Member(tracks[i], at, "target", false);
      const std::string target_path = target.is_null() ? "" : String(target, at + "/target");
      const std::string property = String(Member(tracks[i], at, "property", true), at + "/property");
      // The curve is read before AddTrack is called, so a bad curve is reported ahead of an
      // unknown property.
      if (!clip->AddTrack(target_path, property,
                          ReadCurve(Member(tracks[i], at, "curve", true), at + "/curve")))
        Fail(at + "/property", "unknown property '" + property + "'");
    }
    return clip;
  }

  std::shared_ptr<const AnimatorController> Read(const Json& root, const std::string& name) const {
    OnlyKeys(root, "", {"default", "states", "transitions"});
    auto controller = std::make_shared<AnimatorController>(name);
    const Json& states = Member(root, "", "states", true);
    if (!states.is_array() || states.empty()) Fail("/states", "must be a list of at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = "/states/" + std::to_string(i);
      OnlyKeys(states[i], at, {"name", "clip", "exit"});
      const std::string state = String(Member(states[i], at, "name", true), at + "/name");
      const Json& clip = Member(states[i], at, "clip", false);
      // The clip takes its state's name. A state without a clip is still added, with a null clip.
      if (!controller->AddState(state, clip.is_null() ? nullptr : ReadClip(clip, at + "/clip", state)))
        Fail(at + "/name", "state '" + state + "' is named twice");
    }
    // Exits need a second pass, because a state may exit to one listed after it: SetExit can find
    // the name only once all states are added.
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = "/states/" + std::to_string(i);
      const Json& exit = Member(states[i], at, "exit", false);
      // The name can be taken without checks here, as the first pass has already required it to be
      // a string.
      if (!exit.is_null() &&
          !controller->SetExit(states[i]["name"].get<std::string>(), String(exit, at + "/exit")))
        Fail(at + "/exit", "names no state");
    }
    const Json& def = Member(root, "", "default", false);
    if (!def.is_null() && !controller->SetDefault(String(def, "/default")))
      Fail("/default", "names no state");
    const Json& transitions = Member(root, "", "transitions", false);
    if (!transitions.is_null() && !transitions.is_array()) Fail("/transitions", "must be a list");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::string at = "/transitions/" + std::to_string(i);
      const Json& t = transitions[i];
      OnlyKeys(t, at, {"trigger", "bool", "value", "to", "from"});
      const std::string to = String(Member(t, at, "to", true), at + "/to");
      const Json& from_json = Member(t, at, "from", false);
      const std::string from = from_json.is_null() ? "" : String(from_json, at + "/from");
      bool ok;
      // The presence of "trigger" picks the kind of transition; without it both "bool" and "value"
      // are required. A missing "from" reaches the controller as an empty string.
      if (t.contains("trigger")) {
        ok = controller->AddTriggerTransition(String(t["trigger"], at + "/trigger"), to, from);
      } else {
        const Json& value = Member(t, at, "value", true);
        if (!value.is_boolean()) Fail(at + "/value", "must be true or false");
        ok = controller->AddBoolTransition(String(Member(t, at, "bool", true), at + "/bool"),
                                           value.get<bool>(), to, from);
      }
      if (!ok) Fail(at, "names an unknown state, or a name used both as a trigger and as a bool");
    }
    return controller;
  }

 private:
  std::string file_;
};

}  // namespace

// On success `error` is left as it was, so callers should go by the returned pointer. Only a
// ContentError becomes a message; other exceptions pass through to the caller.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& assets_root,
                                                                 const std::string& name,
                                                                 std::string& error) {
  // Checked before the name takes part in any path.
  if (!IsSafeResourceName(name)) {
    error = "'" + PrintableName(name) + "' is not a good animation name";
    return nullptr;
  }
  // By the resource folder's checks, so that no link leads the name out of the assets.
  const ResourceFolder folder(assets_root / "anim");
  const std::string shown = folder.Shown(name, ".json");
  const auto file = folder.Resolve(name, ".json");
  if (!file) {
    error = shown + ": no such file";
    return nullptr;
  }
  try {
    const Json root = ReadJsonFile(*file, shown);
    return Reader(shown).Read(root, name);
  } catch (const ContentError& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace platform
