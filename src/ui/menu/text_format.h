#pragma once
// The interface's texts are written with numbered places, "PERFECT x{0}", filled in with
// whole numbers when they are shown.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Project::UI {

// Replaces every "{i}" in pattern with the i-th value in decimal; other braces stay as they are.
std::string FormatText(std::string_view pattern, std::initializer_list<int> values);

}  // namespace Project::UI
