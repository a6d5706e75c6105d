#pragma once
// The look of the scene around the cars: the background colour, faded between the colours of
// an editor-made list, and the saturation written into the car's and the track's materials
// (and dimming the background) during a perfect streak. It also holds the shared parents
// under which the drift pieces' points, score labels and smoothed lines are gathered.
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class Material;
class Node;
class TextLabel;
}  // namespace platform

namespace Project::Game {

class EnviromentBehaviour : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The environment of the scene; absent once its node has been destroyed.
  static EnviromentBehaviour* instance() { return instance_.get(); }

  // Editor-set content. The three shared parents start empty.
  platform::Ref<platform::Node> points_transform;  // every live drift point
  platform::Ref<platform::Node> stacks_transform;  // every score label
  platform::Ref<platform::Node> line_transfrom;    // every smoothed line
  platform::Ref<platform::Node> listStack;         // children's labels recoloured after a change
  std::shared_ptr<platform::Material> car;         // gets "_Saturation"
  std::shared_ptr<platform::Material> track;       // gets "_Multi"
  // Element 0 is the default colour.
  std::vector<platform::Color> list_color;

  float new_saturation() const { return new_saturation_; }
  void set_new_saturation(float value) { new_saturation_ = value; }
  // The colour being faded to (or reached); the shown background lags behind it.
  platform::Color current_color() const;

  // A score label in the scene's colour, faint until its car passes it: the one rule for new
  // labels and for every label after a change of colour.
  void ColourScoreLabel(platform::TextLabel& label) const;

  // Starts a change to another, random colour of the list, unless one is under way.
  void RandomIndexColor();
  // Starts (or turns the change under way into) a change to colour 0.
  void SetDefaultColor();

  // The fade state, for the interface and tests.
  float current_saturation() const { return current_saturation_; }
  platform::Color background() const { return background_; }
  bool change_color() const { return change_color_; }
  int current_color_index() const { return current_color_index_; }
  int new_color_index() const { return new_color_index_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // Fade rates per second and the thresholds that end the fades.
  static constexpr float kColorRate = 1.5f;
  static constexpr float kColorReached = 0.05f;
  static constexpr float kSaturationRate = 2.0f;
  static constexpr float kSaturationReached = 0.01f;
  static constexpr float kDimFloor = 0.8f;
  static constexpr float kLabelAlpha = 0.2f;

 private:
  // The colour at index, or null when the list has none there.
  const platform::Color* ColorAt(int index) const;
  void ShowBackground(platform::Color color) const;
  void ApplySaturation(float value) const;
  void AdvanceColorChange(float dt);
  void AdvanceSaturation(float dt);
  void RecolorLabels() const;

  static thread_local platform::Ref<EnviromentBehaviour> instance_;

  float current_saturation_ = 1.0f;
  float new_saturation_ = 1.0f;
  platform::Color background_;
  int current_color_index_ = 0;
  int new_color_index_ = 0;
  bool change_color_ = false;
};

}  // namespace Project::Game
