/*
 * Returns one compile-time constant by reference, so callers may keep it.
 */
#include "app/app_identity.h"

namespace drift_app {

const platform::AppIdentity& GameIdentity() {
  static constexpr platform::AppIdentity identity{
      .log_name = "drift", .data_folder = "drift-hook", .asset_folder = DRIFT_ASSET_FOLDER};
  return identity;
}

}  // namespace drift_app
