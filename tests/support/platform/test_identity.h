#pragma once
// A program name of the tests' own, so a test shows that the engine uses the names it is given.
#include "platform/core/app_identity.h"

namespace test_support {

inline constexpr platform::AppIdentity kTestGame{
    .log_name = "test-game", .data_folder = "test-game", .asset_folder = "test-game"};

}  // namespace test_support
