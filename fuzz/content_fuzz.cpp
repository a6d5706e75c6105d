// Content files as the game loads them: the input is at once the scene the game starts with, a
// template, an animation controller and the settings of a sprite that the scene may name ("fuzz",
// "sprites/fuzz"). The whole session is built as the
// program builds it, with the game's real component types and assets: a broken file must end in a
// one-line message, never a crash, a hang or a leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/game_session.h"
#include "fuzz_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Assets() {
  static const fs::path assets = [] {
    const fs::path copy = drift_fuzz::ScratchFolder() / "assets";
    fs::copy(DRIFT_SOURCE_ASSET_DIR, copy, fs::copy_options::recursive);
    // The sprite "sprites/fuzz" takes its settings from the input.
    fs::copy_file(copy / "sprites" / "gem.png", copy / "sprites" / "fuzz.png");
    return copy;
  }();
  return assets;
}

void Abort(std::string_view why) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(why.size()), why.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drift_fuzz::SilenceNotices();
  Assets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (const char* place : {"scenes", "templates", "anim", "sprites"})
    drift_fuzz::WriteFile(Assets() / place / "fuzz.json", file);

  drift_app::GameSession game;
  game.options.headless = true;
  game.options.scene = "fuzz";
  game.assets = Assets();
  const bool loaded = drift_app::BuildSession(game);
  if (!loaded && (game.load_error.empty() || game.load_error.find('\n') != std::string::npos))
    Abort("a content fault must be told in one line: " + game.load_error);

  std::string error;
  const platform::Template copy = game.content->GetTemplate("fuzz", error);
  if (!copy && (error.empty() || error.find('\n') != std::string::npos))
    Abort("a content fault must be told in one line: " + error);
  if (copy) copy.Instantiate(*game.engine->scene());
  return 0;
}
