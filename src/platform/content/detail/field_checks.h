#pragma once
// Checks a field declaration can carry (see ComponentType::Field). A check is any callable that
// takes the value as read from the file and returns what is wrong with it, or an empty string;
// these are the common ones. Node references are checked as paths, so MinSize counts them too.
#include <cmath>
#include <string>
#include <vector>

namespace platform {

// A spacing, a speed or a size: a value of 0 or less would stall or break what uses it.
struct PositiveFinite {
  template <class Number>
  std::string operator()(Number value) const {
    const bool fine = value > 0 && std::isfinite(static_cast<double>(value));
    return fine ? std::string() : "must be a finite number greater than 0";
  }
};

// A list the game draws from or steps through needs at least this many items.
struct MinSize {
  std::size_t count;
  template <class Item>
  std::string operator()(const std::vector<Item>& list) const {
    if (list.size() >= count) return {};
    return "must hold at least " + std::to_string(count) + " items (it holds " + std::to_string(list.size()) +
           ")";
  }
};

// A template whose copies the code walks by child index: each listed child must be there and, when
// a component type is named (as files write it), hold one. Checked once the template's file is read,
// for a template field or each template of a list field; a fault is told in the template's file.
struct TemplateChild {
  std::vector<std::size_t> indices;  // {1, 0}: child 0 of child 1
  std::string role;                  // "the score label", for the message
  std::string component;             // "" when any node will do
};
struct TemplateLayout {
  std::vector<TemplateChild> children;
};

}  // namespace platform
