#pragma once
// The two panels that end a race. A crash before the finish opens the game-over panel with the
// share of the course covered and earns 1 experience point and, a second later, 1 gem. The
// finish opens the finish panel: every car in finishing order, one box scaling in after
// another, each with the experience and gems its place earns, and the player earns its own. It
// hears the end of the race from the live ranking.
#include <memory>
#include <string>
#include <vector>

#include "game/race/npc_entry.h"
#include "platform/core/color.h"
#include "platform/core/curve.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "ui/race/box_result.h"

namespace platform {
class ComponentRegistry;
class AudioClip;
class Node;
class Sprite;
}  // namespace platform

namespace Project::UI {

class RaceResult : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The result panels of the scene; absent once their node has been destroyed.
  static RaceResult* instance() { return instance_.get(); }

  // Editor-set content.
  platform::Ref<platform::Node> over_panel;  // child 0: the label; an animator with "is_trigger"
  platform::Ref<platform::Node> finish_panel;
  // The run's score at the top of the screen, which the finish's list of places takes over.
  platform::Ref<platform::Node> live_score;
  platform::Ref<platform::Node> rank_result;  // the result boxes go under it, in order
  platform::Ref<platform::Node> btn_continue;
  // The root's image is the background; child 0/0 the place label; child 1/0 the car's
  // picture with a second one on its child 0; child 1/1 the name; child 1/2/0 the award.
  platform::Template box_result;
  // A box's x and y scale while it scales in, over t from 0 to 1.
  platform::Curve anim_box;
  // Backgrounds of the 1st, 2nd and 3rd place, then of every later place.
  std::vector<std::shared_ptr<platform::Sprite>> img_box_result;
  // Played as each panel opens; none: silent.
  std::shared_ptr<const platform::AudioClip> over_clip;
  std::shared_ptr<const platform::AudioClip> finish_clip;

  // The finishers handed over so far, in finishing order.
  const std::vector<BoxResult>& list_result() const { return list_result_; }
  void AddToListResult(std::shared_ptr<platform::Sprite> sprite, std::string pname);

  // The crash: `value` is the completed share of the course in whole percent.
  void ShowOver(int value);
  // Starts IsFinish here; for a binding made in the content.
  void ShowFinish();
  // Builds and animates the finish list and awards the player, once per run.
  platform::Routine IsFinish();
  // One gem, a second from now.
  platform::Routine IncreaseGem();

  void Awake() override;
  void Start() override;

  struct Award {
    int exp;
    int gems;
  };
  // What a finishing place (counted from 1) earns.
  static Award AwardFor(int place);

  static constexpr const char* kOverText = "{0}% Completed";
  static constexpr const char* kAwardText = "+{0}xp    <#F59F12>/</color>     +{1}";
  static constexpr platform::Color kPlayerColor{1, 0.92156863f, 0.015686275f, 1};
  static constexpr float kPictureHeight = 150;
  // The first box scales in at this speed, each later one a step slower, down to 1.
  static constexpr int kFirstBoxSpeed = 15;
  static constexpr float kContinueSpeed = 2;

 private:
  // The box of one finisher, filled in; null when the panel has no box template or list node.
  platform::Node* AddBox(const BoxResult& entry, int place);
  void SetScale(platform::Node& node, float t) const;
  void AddExperience(int amount) const;
  void ReportMissingFinishContent() const;

  static thread_local platform::Ref<RaceResult> instance_;

  std::vector<BoxResult> list_result_;
  bool finish_shown_ = false;
};

}  // namespace Project::UI
