#pragma once
// A fault in a content file: the message names the file, the JSON path inside it and what is wrong,
// e.g. "assets/templates/track/drift_left_0.json: /children/2/components/0/distance_per_point: must
// be a finite number greater than 0".
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct ContentLocation {
  std::string file;  // as shown to people: the assets folder's name and the path below it
  std::string path;  // JSON pointer into the file; empty for the file as a whole
};

class ContentError : public std::runtime_error {
 public:
  ContentError(const ContentLocation& where, std::string_view what);
};

}  // namespace platform
