/*
 * Builds the place text by comparing the whole number, not its last digit.
 */
#include "game/race/place_label.h"

namespace Project::Game {

std::string PlaceLabel(int place) {
  const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
  return std::to_string(place) + suffix;
}

}  // namespace Project::Game
