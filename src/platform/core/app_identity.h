#pragma once
// The names under which the program shows itself on the system. The engine names nothing on its
// own: the program hands these in at start-up (the log), and to the calls that find its folders.
#include <string_view>

namespace platform {

struct AppIdentity {
  std::string_view log_name;      // every notice on standard error starts "<log_name>: "
  std::string_view data_folder;   // the player's own files: $XDG_DATA_HOME/<data_folder>/
  std::string_view asset_folder;  // an installed copy's assets: <exe dir>/../share/<asset_folder>/
};

}  // namespace platform
