/*
 * Wraps a build function, or another source of node trees, in a shared handle that copies the tree
 * into a scene on demand. Both Instantiate overloads open a creation batch, build, place the root
 * and close the batch, in that order. They use the source unchecked, so an empty template must be
 * ruled out first.
 */
#include "platform/scene/template.h"

#include "platform/scene/scene.h"

namespace platform {
namespace {

class FunctionTemplate final : public TemplateSource {
 public:
  FunctionTemplate(std::string name, std::function<Node&(Scene&)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  Node& Build(Scene& scene) const override { return build_(scene); }
  const std::string& name() const override { return name_; }

 private:
  std::string name_;
  std::function<Node&(Scene&)> build_;
};

}  // namespace

Template Template::FromFunction(std::string name, std::function<Node&(Scene&)> build) {
  return Template(std::make_shared<FunctionTemplate>(std::move(name), std::move(build)));
}

Template::Template(std::shared_ptr<const TemplateSource> source) : source_(std::move(source)) {
  if (!source_) return;
  const std::string& full = source_->name();
  // "rivals/Blaze" has its last slash at index 6, so the name starts at 7; without a slash it is
  // kept whole.
  name_ = full.substr(full.find_last_of('/') == std::string::npos ? 0 : full.find_last_of('/') + 1);
}

Node& Template::Instantiate(Scene& scene, Node* parent) const {
  scene.BeginCreation();
  Node& root = source_->Build(scene);
  if (parent) root.SetParent(parent, false);
  scene.EndCreation();
  return root;
}

Node& Template::Instantiate(Scene& scene, Vec3 position, Quat rotation, Node* parent) const {
  scene.BeginCreation();
  Node& root = source_->Build(scene);
  root.set_position(position);
  root.set_rotation(rotation);
  // Follows the position and rotation calls, as true keeps the placement they set.
  if (parent) root.SetParent(parent, true);
  scene.EndCreation();
  return root;
}

}  // namespace platform
