#pragma once
// How a field's C++ type is read from a content file. Each codec has
//   Parsed                          what is kept from the file (the value, or a node path),
//   static Parsed Parse(value)      reads and checks it, throwing ContentError,
//   static V Resolve(parsed, nodes) the value to store once the tree is built.
// Supported: bool, int, float, std::string, Vec3, Color, Curve, Template, std::shared_ptr<Asset>
// (an asset kind registered on the library), Node* / Ref<Node>, C* / Ref<C> for a component type or
// an interface of one, and std::vector of any of these.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/detail/component_type.h"
#include "platform/content/detail/content_value.h"
#include "platform/content/detail/node_path.h"
#include "platform/core/color.h"
#include "platform/core/curve.h"
#include "platform/core/vec3.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

namespace platform {

template <class V>
struct FieldCodec;  // no codec: the field's type cannot be read from content

// A value that is complete as soon as it is read.
template <class V>
struct PlainCodec {
  using Parsed = V;
  static const V& Resolve(const V& value, const NodeLookup&) { return value; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
  static bool Parse(const ContentValue& value);
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
  static int Parse(const ContentValue& value);
};
// Finite numbers only.
template <>
struct FieldCodec<float> : PlainCodec<float> {
  static float Parse(const ContentValue& value);
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
  static std::string Parse(const ContentValue& value);
};
// [x, y] (z = 0) or [x, y, z].
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
  static Vec3 Parse(const ContentValue& value);
};
// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] from 0 to 1.
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
  static Color Parse(const ContentValue& value);
};
// A list of keys, each [time, value], [time, value, in, out] or {"t", "v", "in"?, "out"?}.
template <>
struct FieldCodec<Curve> : PlainCodec<Curve> {
  static Curve Parse(const ContentValue& value);
};
// A template name ("track/start") or null.
template <>
struct FieldCodec<Template> : PlainCodec<Template> {
  static Template Parse(const ContentValue& value) { return value.ReadTemplate(); }
};

// An asset name or null, loaded through the asset kind registered for A.
template <class A>
struct FieldCodec<std::shared_ptr<A>> : PlainCodec<std::shared_ptr<A>> {
  static std::shared_ptr<A> Parse(const ContentValue& value) {
    return std::static_pointer_cast<A>(value.ReadAsset(typeid(A)));
  }
};

// A node path or null.
template <>
struct FieldCodec<Node*> {
  using Parsed = NodePath;
  static NodePath Parse(const ContentValue& value) { return value.ReadNodeReference(nullptr); }
  static Node* Resolve(const NodePath& path, const NodeLookup& nodes) { return nodes.Find(path); }
};

// A node path or null; the node must hold a component that is a C.
template <class C>
requires std::is_polymorphic_v<C>
struct FieldCodec<C*> {
  using Parsed = NodePath;
  static NodePath Parse(const ContentValue& value) {
    static const WantedComponent wanted{&typeid(C),
                                        [](const ComponentTypeInfo& type) { return type.Is<C>(); }};
    return value.ReadNodeReference(&wanted);
  }
  static C* Resolve(const NodePath& path, const NodeLookup& nodes) {
    Node* node = nodes.Find(path);
    return node ? node->GetComponent<C>() : nullptr;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  using Parsed = typename FieldCodec<T*>::Parsed;
  static Parsed Parse(const ContentValue& value) { return FieldCodec<T*>::Parse(value); }
  static Ref<T> Resolve(const Parsed& parsed, const NodeLookup& nodes) {
    return Ref<T>(FieldCodec<T*>::Resolve(parsed, nodes));
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  using Item = FieldCodec<E>;
  using Parsed = std::vector<typename Item::Parsed>;
  static Parsed Parse(const ContentValue& value) {
    const std::size_t size = value.ListSize();
    Parsed items;
    items.reserve(size);
    for (std::size_t i = 0; i < size; ++i) items.push_back(Item::Parse(value.Element(i)));
    return items;
  }
  static std::vector<E> Resolve(const Parsed& parsed, const NodeLookup& nodes) {
    std::vector<E> items;
    items.reserve(parsed.size());
    for (const auto& item : parsed) items.push_back(Item::Resolve(item, nodes));
    return items;
  }
};

}  // namespace platform
