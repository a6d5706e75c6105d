/*
 * Turns a text with numbered places into the finished text, one value at a time.
 */
#include "ui/menu/text_format.h"

namespace Project::UI {

std::string FormatText(std::string_view pattern, std::initializer_list<int> values) {
  std::string text(pattern);
  int index = 0;
  for (const int value : values) {
    const std::string place = "{" + std::to_string(index++) + "}";
    const std::string shown = std::to_string(value);
    // A place written twice is filled twice; the search resumes behind the digits just inserted.
    for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + shown.size()))
      text.replace(at, place.size(), shown);
  }
  return text;
}

}  // namespace Project::UI
