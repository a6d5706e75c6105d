#pragma once
// Progress as a store may hold it when it was edited by hand or kept by another copy of the game:
// raw values, under the keys the game keeps them in. For tests that start from such a store; a
// test of the game's own changes goes through Project::Game::Progress.
#include <string_view>

#include "platform/prefs/prefs_store.h"

namespace test_support {

// The owned cars' list and the equipped car's name, written as they are given.
inline void StoreCars(platform::PrefStore& store, std::string_view owned, std::string_view equipped) {
  store.SetString("owncars", owned);
  store.SetString("currentcar", equipped);
}

}  // namespace test_support
