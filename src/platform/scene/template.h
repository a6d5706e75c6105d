#pragma once
// A template (a node tree made in the content) that can be copied into a scene.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/quat.h"
#include "platform/core/vec3.h"

namespace platform {

class Node;
class Scene;

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // Builds a fresh copy of the tree as a top-level node of the scene. Runs inside an
  // open creation batch, so creation calls wait until the copy is placed.
  virtual Node& Build(Scene& scene) const = 0;
  virtual const std::string& name() const = 0;
};

class Template {
 public:
  Template() = default;
  explicit Template(std::shared_ptr<const TemplateSource> source);
  // A template built by a function, for tests and code-made content.
  static Template FromFunction(std::string name, std::function<Node&(Scene&)> build);

  explicit operator bool() const { return source_ != nullptr; }
  // The template's own name: the last part of its source's name ("Blaze" for "rivals/Blaze"),
  // as copies of it are called.
  const std::string& name() const { return name_; }

  // Copies the tree under parent (top level when null) at the template's own local placement.
  Node& Instantiate(Scene& scene, Node* parent = nullptr) const;
  // Copies the tree with its root at a world position and rotation, then under parent
  // keeping that world placement.
  Node& Instantiate(Scene& scene, Vec3 position, Quat rotation, Node* parent = nullptr) const;

 private:
  std::shared_ptr<const TemplateSource> source_;
  std::string name_;
};

}  // namespace platform
