#pragma once
// A run's link: the site's address with the run's code in its fragment (`#run=CODE`), so the code
// never reaches a server's log.
#include <string>
#include <string_view>

namespace Project::Game {

inline constexpr std::string_view kRunLinkMark = "#run=";

// The site's own fragment, if any, gives way to the run's.
inline std::string RunLink(std::string_view site, std::string_view code) {
  return std::string(site.substr(0, site.find('#'))) + std::string(kRunLinkMark) + std::string(code);
}

}  // namespace Project::Game
