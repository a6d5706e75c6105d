#pragma once
// The component types content files may name, each with the fields the editor sets. Register a
// type once, where it is defined or next to the module's other types:
//
//   registry.Add<SpriteRenderer>("SpriteRenderer")
//       .Field("sprite", &SpriteRenderer::set_sprite)            // setter taking the value
//       .Field("order", &SpriteRenderer::sorting_order)           // data member
//       .Field("spacing", &Spline::spacing, PositiveFinite())     // with a check
//       .Field("target", &Follow::target, Required)               // must be in the file
//       .Field("pieces", &Track::pieces, TemplateLayout{{{{0}, "the exit", ""}}})  // children used
//       .Field("tint", [](SpriteRenderer& s, Color c) { s.SetTint(c); })
//       .Validate([](const Range& r) { return r.min <= r.max ? "" : "min must not exceed max"; });
//
// The field's C++ type picks how it is read (field_codec.h). Fields are set in the order declared,
// after the whole tree of the file is built and before any creation call runs. Setters should only
// store values: cross-field rules run them on a component that is on no node.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/detail/component_type.h"
#include "platform/content/detail/field_checks.h"
#include "platform/content/detail/field_codec.h"
#include "platform/scene/node.h"

namespace platform {

// Marks a field the file must give.
struct RequiredField {};
inline constexpr RequiredField Required{};

// The value type a field setter takes: a data member, a member function or a callable (T&, V).
template <class Setter>
struct SetterTraits : SetterTraits<decltype(&Setter::operator())> {};
template <class V, class C>
struct SetterTraits<V C::*> {
  using Value = V;
};
template <class R, class C, class A>
struct SetterTraits<R (C::*)(A)> {
  using Value = std::remove_cvref_t<A>;
};
template <class R, class L, class Target, class A>
struct SetterTraits<R (L::*)(Target&, A) const> {
  using Value = std::remove_cvref_t<A>;
};

template <class T>
class ComponentType final : public ComponentTypeInfo {
 public:
  explicit ComponentType(std::string name) : ComponentTypeInfo(std::move(name)) {}

  // Options: Required, and checks (callables on the read value returning a problem or "").
  template <class Setter, class... Options>
  ComponentType& Field(std::string name, Setter setter, Options... options) {
    using Value = typename SetterTraits<Setter>::Value;
    using Codec = FieldCodec<Value>;
    using Parsed = typename Codec::Parsed;
    bool required = false;
    std::vector<std::function<std::string(const Parsed&)>> checks;
    std::optional<TemplateLayout> layout;
    (AddOption(std::move(options), required, checks, layout), ...);
    static_assert(!(std::is_same_v<Options, TemplateLayout> || ...) || std::is_same_v<Parsed, Template> ||
                      std::is_same_v<Parsed, std::vector<Template>>,
                  "a TemplateLayout is for a template field or a list of templates");
    auto read = [setter, checks = std::move(checks), layout](const ContentValue& value) -> FillStep {
      Parsed parsed = Codec::Parse(value);
      for (const auto& check : checks)
        if (std::string problem = check(parsed); !problem.empty()) value.Fail(problem);
      if (layout) value.ExpectLayout(*layout);
      return [setter, parsed = std::move(parsed)](Component& component, const NodeLookup& nodes) {
        Assign(static_cast<T&>(component), setter, Codec::Resolve(parsed, nodes));
      };
    };
    AddField({std::move(name), required, std::move(read)});
    return *this;
  }

  // A rule over several fields, checked on the values of each component the files hold.
  ComponentType& Validate(std::function<std::string(const T&)> rule) {
    rules_.push_back(std::move(rule));
    return *this;
  }

  Component& AddTo(Node& node) const override { return node.AddComponent<T>(); }

  std::string CheckRules(const std::vector<FillStep>& fills) const override {
    if (rules_.empty()) return {};
    T probe;
    const NodeLookup no_nodes;
    for (const FillStep& fill : fills) fill(probe, no_nodes);
    for (const auto& rule : rules_)
      if (std::string problem = rule(probe); !problem.empty()) return problem;
    return {};
  }

 private:
  template <class Option, class Check>
  static void AddOption(Option option, bool& required, std::vector<Check>& checks,
                        std::optional<TemplateLayout>& layout) {
    if constexpr (std::is_same_v<Option, RequiredField>)
      required = true;
    else if constexpr (std::is_same_v<Option, TemplateLayout>)
      layout = std::move(option);
    else
      checks.emplace_back(std::move(option));
  }
  template <class Setter, class Value>
  static void Assign(T& target, const Setter& setter, Value&& value) {
    if constexpr (std::is_member_object_pointer_v<Setter>)
      target.*setter = std::forward<Value>(value);
    else
      std::invoke(setter, target, std::forward<Value>(value));
  }
  [[noreturn]] void ThrowNullPointer() const override { throw static_cast<T*>(nullptr); }

  std::vector<std::function<std::string(const T&)>> rules_;
};

class ComponentRegistry {
 public:
  // Throws std::invalid_argument when the name is taken.
  template <class T>
  ComponentType<T>& Add(std::string name) {
    auto type = std::make_unique<ComponentType<T>>(name);
    ComponentType<T>& added = *type;
    Insert(std::move(name), std::move(type));
    return added;
  }

  const ComponentTypeInfo* Find(std::string_view name) const;

 private:
  void Insert(std::string name, std::unique_ptr<ComponentTypeInfo> type);

  std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
};

}  // namespace platform
