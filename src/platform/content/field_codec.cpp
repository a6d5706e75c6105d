/*
 * Reads JSON values into the plain field types and fails at the value whose kind, size or range is
 * wrong. Vectors, curves and list-form colours are built from the float parser, so their numbers
 * must be finite and a bad one is reported at its own index or key. Fail never returns, so the
 * code after a check relies on that check having passed.
 */
#include "platform/content/detail/field_codec.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

constexpr const char* kColorForms = "must be a colour: \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a]";

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, Color& color) {
  // The length test leaves three or four whole pairs after the '#', so text[i + 1] below stays
  // inside the string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 255/255, 128/255, 0
  // and 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

float ReadChannel(const ContentValue& value) {
  const float channel = FieldCodec<float>::Parse(value);
  if (channel < 0 || channel > 1) value.Fail("a colour channel must be from 0 to 1");
  return channel;
}

CurveKey ReadCurveKey(const ContentValue& value) {
  constexpr const char* kKeyForms =
      "must be a curve key: [time, value], [time, value, in, out] or "
      "{\"t\": time, \"v\": value, \"in\": tangent, \"out\": tangent}";
  CurveKey key;
  if (value.json().is_array()) {
    const std::size_t size = value.ListSize();
    // Tangents come as a pair in the list form, so three items are refused; with two, the key
    // keeps its default tangents.
    if (size != 2 && size != 4) value.Fail(kKeyForms);
    key.time = FieldCodec<float>::Parse(value.Element(0));
    key.value = FieldCodec<float>::Parse(value.Element(1));
    if (size == 4) {
      key.in_tangent = FieldCodec<float>::Parse(value.Element(2));
      key.out_tangent = FieldCodec<float>::Parse(value.Element(3));
    }
    return key;
  }
  if (!value.json().is_object()) value.Fail(kKeyForms);
  // Checked up front because the loop below only sees members that exist. "in" and "out" may each
  // be left out and then keep their defaults.
  if (!value.Has("t") || !value.Has("v")) value.Fail("a curve key needs \"t\" (time) and \"v\" (value)");
  for (const auto& [name, member] : value.Members("a curve key")) {
    if (name == "t")
      key.time = FieldCodec<float>::Parse(member);
    else if (name == "v")
      key.value = FieldCodec<float>::Parse(member);
    else if (name == "in")
      key.in_tangent = FieldCodec<float>::Parse(member);
    else if (name == "out")
      key.out_tangent = FieldCodec<float>::Parse(member);
    else
      member.Fail("unknown key \"" + name + "\" (a curve key takes t, v, in, out)");
  }
  return key;
}

}  // namespace

bool FieldCodec<bool>::Parse(const ContentValue& value) {
  if (!value.json().is_boolean()) value.Fail("must be true or false");
  return value.json().get<bool>();
}

int FieldCodec<int>::Parse(const ContentValue& value) {
  const Json& json = value.json();
  // A number written as a float still counts when it has no fraction: 3.0 and 1e3 pass, 2.5 does
  // not.
  const bool whole = json.is_number_integer() ||
                     (json.is_number_float() && std::trunc(json.get<double>()) == json.get<double>());
  if (!whole) value.Fail("must be a whole number");
  // Unsigned comes first because is_number_integer() is true for it as well. Read as int64,
  // 18446744073709551615 would wrap to -1 and pass the range test.
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() <= INT_MAX) return static_cast<int>(json.get<std::uint64_t>());
  } else if (json.is_number_integer()) {
    const std::int64_t number = json.get<std::int64_t>();
    if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
  } else {
    const double number = json.get<double>();
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined.
    if (number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
  }
  value.Fail("must be a whole number from -2147483648 to 2147483647");
}

float FieldCodec<float>::Parse(const ContentValue& value) {
  if (!value.json().is_number()) value.Fail("must be a number");
  // Finiteness is tested after narrowing: 1e39 is a finite double but becomes infinite as a float.
  const float number = static_cast<float>(value.json().get<double>());
  if (!std::isfinite(number)) value.Fail("must be a finite number");
  return number;
}

std::string FieldCodec<std::string>::Parse(const ContentValue& value) {
  if (!value.json().is_string()) value.Fail("must be a string");
  return value.json().get<std::string>();
}

Vec3 FieldCodec<Vec3>::Parse(const ContentValue& value) {
  if (!value.json().is_array() || (value.json().size() != 2 && value.json().size() != 3))
    value.Fail("must be a vector: [x, y] or [x, y, z]");
  Vec3 v{FieldCodec<float>::Parse(value.Element(0)), FieldCodec<float>::Parse(value.Element(1))};
  if (value.json().size() == 3) v.z = FieldCodec<float>::Parse(value.Element(2));
  return v;
}

Color FieldCodec<Color>::Parse(const ContentValue& value) {
  const Json& json = value.json();
  Color color;
  if (json.is_string()) {
    if (!ParseHexColor(json.get_ref<const std::string&>(), color)) value.Fail(kColorForms);
    return color;
  }
  if (!json.is_array() || (json.size() != 3 && json.size() != 4)) value.Fail(kColorForms);
  // With three items alpha keeps the default that Color gives it.
  color = {ReadChannel(value.Element(0)), ReadChannel(value.Element(1)), ReadChannel(value.Element(2))};
  if (json.size() == 4) color.a = ReadChannel(value.Element(3));
  return color;
}

Curve FieldCodec<Curve>::Parse(const ContentValue& value) {
  const std::size_t size = value.ListSize();
  std::vector<CurveKey> keys;
  keys.reserve(size);
  for (std::size_t i = 0; i < size; ++i) keys.push_back(ReadCurveKey(value.Element(i)));
  // Keys reach Curve in file order, and an empty list makes a curve from no keys.
  return Curve(std::move(keys));
}

}  // namespace platform
