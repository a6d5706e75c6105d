#include "platform/content/detail/json_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/content/detail/content_error.h"

namespace platform {
namespace {

// nlohmann reports how many bytes it had read; the last of them is where it stopped.
std::string LineAndColumn(const std::string& text, std::size_t bytes_read) {
  const std::size_t at = std::min(bytes_read > 0 ? bytes_read - 1 : 0, text.size());
  std::size_t line = 1, line_start = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1);
}

// The library's own text without its "[json.exception...] parse error at ...: " prefix.
std::string SyntaxProblem(const nlohmann::json::parse_error& error) {
  const std::string what = error.what();
  const std::size_t column = what.find(", column ");
  const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// A number beyond the range of a double ("1e400") is told as "... number overflow parsing '1e400'",
// without its place.
std::string OverflowingNumber(const nlohmann::json::out_of_range& error) {
  const std::string what = error.what();
  const std::size_t open = what.find('\'');
  const std::size_t close = what.rfind('\'');
  return open == std::string::npos || close <= open ? std::string() : what.substr(open + 1, close - open - 1);
}

// The parser keeps only the last of a key given twice in one object; a file doing that has lost a
// value, so it is refused.
class DuplicateKeyCheck {
 public:
  explicit DuplicateKeyCheck(const std::string& shown_name) : shown_name_(shown_name) {}
  bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) {
      open_objects_.emplace_back();
    } else if (event == Event::object_end) {
      open_objects_.pop_back();
    } else if (event == Event::key) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (!open_objects_.back().insert(key).second)
        throw ContentError({shown_name_, ""}, "key \"" + key + "\" appears twice in one object");
    }
    return true;
  }

 private:
  const std::string& shown_name_;
  std::vector<std::set<std::string>> open_objects_;
};

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& shown_name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError({shown_name, ""}, "cannot be read");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw ContentError({shown_name, ""}, "cannot be read");
  try {
    DuplicateKeyCheck check(shown_name);
    return nlohmann::json::parse(
        text, [&check](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          return check(depth, event, parsed);
        });
  } catch (const nlohmann::json::parse_error& error) {
    throw ContentError({shown_name, LineAndColumn(text, error.byte)}, SyntaxProblem(error));
  } catch (const nlohmann::json::out_of_range& error) {
    const std::string number = OverflowingNumber(error);
    const std::size_t at = number.empty() ? std::string::npos : text.find(number);
    throw ContentError({shown_name, at == std::string::npos ? "" : LineAndColumn(text, at + 1)},
                       "the number " + number + " is too large");
  }
}

}  // namespace platform
