#pragma once
// Colour values written inside rich-text tags: "#RRGGBB", "#RRGGBBAA" or a few plain names.
#include <optional>
#include <string_view>

#include "platform/core/color.h"

namespace platform {

// Returns nothing when the value is not a colour we know, so the tag can be shown as written.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace platform
