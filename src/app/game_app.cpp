#include "app/game_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/asset_kinds.h"
#include "app/autoplayer.h"
#include "app/run_report.h"
#include "app/game_registry.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera_rig.h"
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/content/load_scene.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/open_pref_store.h"
#include "platform/prefs/prefs_path.h"
#include "platform/render/render_world.h"
#include "platform/render/software_backend.h"
#include "platform/render/null_backend.h"
#include "platform/render/window_backend.h"
#include "platform/resources/asset_dir.h"
#include "platform/resources/resource_folder.h"
#include "platform/ui/ui_system.h"

namespace drift_app {
namespace {

using namespace platform;

constexpr const char* kTitle = "Drift Hook";
constexpr int kMainScene = 1;

std::unique_ptr<PrefStore> OpenProgress(const Options& o) {
  if (!o.prefs_file.empty()) return OpenPrefStore(o.prefs_file);
  if (o.headless) return std::make_unique<MemoryPrefStore>();
  return OpenPrefStore(DefaultPrefsPath());
}

// Everything one program run owns, in the order it must be built (and the reverse it dies in).
struct Game {
  Options options;
  std::filesystem::path assets;
  Random random;
  std::unique_ptr<PrefStore> prefs;
  std::unique_ptr<ResourceFolder> resources;
  Input input;
  UiSystem ui;
  PhysicsWorld physics;
  AnimationSystem animation;
  CameraRig camera_rig;
  Vibration vibration;
  std::unique_ptr<AudioSystem> audio;
  std::unique_ptr<RenderWorld> render;
  WindowBackend* window = nullptr;
  ComponentRegistry registry;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Autoplayer> autoplayer;
  std::string load_error;
};

std::unique_ptr<RenderBackend> MakeBackend(Game& g) {
  if (!g.options.headless) {
    if (auto window = WindowBackend::Open(kTitle)) {
      g.window = window.get();
      if (g.options.fullscreen) window->SetFullscreen(true);
      return window;
    }
    LogNotice("no display found: running the headless demo instead");
    g.options.headless = true;
    g.options.autoplay = true;
  }
  if (!g.options.screenshot.empty()) return std::make_unique<SoftwareBackend>();
  return std::make_unique<NullBackend>(kHeadlessScreenSize);
}

bool Build(Game& g) {
  g.render = std::make_unique<RenderWorld>(MakeBackend(g), FontFiles::InFolder(g.assets / "fonts"));
  g.audio = std::make_unique<AudioSystem>(g.options.headless);
  g.prefs = OpenProgress(g.options);
  g.resources = std::make_unique<ResourceFolder>(g.assets / "resources");
  g.random.Seed(g.options.seed.value_or(g.options.headless
                                            ? 1
                                            : static_cast<unsigned long long>(
                                                  std::chrono::steady_clock::now().time_since_epoch().count())));
  RegisterEngineComponents(g.registry);
  RegisterGameComponents(g.registry);
  g.content = std::make_unique<ContentLibrary>(g.assets, g.registry);
  RegisterAssetKinds(*g.content, g.assets);
  if (g.window) g.vibration.UseGameControllers();
  g.ui.SetScreenSizeSource([&g] { return g.render->screen_size(); });

  Services s;
  s.random = &g.random;
  s.prefs = g.prefs.get();
  s.resources = g.resources.get();
  s.input = &g.input;
  s.physics = &g.physics;
  s.render = g.render.get();
  s.audio = g.audio.get();
  s.ui = &g.ui;
  s.animation = &g.animation;
  s.vibration = &g.vibration;
  s.content = g.content.get();
  s.time.fixed_delta = 0.02f;
  g.engine = std::make_unique<Engine>(s);
  for (EngineSystem* system : std::initializer_list<EngineSystem*>{&g.input, &g.ui, &g.physics, &g.animation,
                                                                   g.render.get(), &g.camera_rig, g.audio.get()})
    g.engine->AddSystem(*system);

  const std::string main_scene = g.options.scene.empty() ? "main" : g.options.scene;
  g.engine->SetSceneList({
      [](Scene& scene) { scene.services().scenes->LoadScene(kMainScene); },
      [&g, main_scene](Scene& scene) {
        LoadScene(scene, main_scene, *g.content, g.load_error);
      },
  });
  g.engine->LoadSceneNow(kMainScene);
  if (g.options.autoplay) {
    g.autoplayer = std::make_unique<Autoplayer>(*g.engine);
    g.input.SetDriver(g.autoplayer.get());
  }
  return g.load_error.empty();
}

void SaveScreenshot(Game& g) {
  if (g.options.screenshot.empty()) return;
  if (auto* software = dynamic_cast<SoftwareBackend*>(&g.render->backend())) {
    if (!software->SavePng(g.options.screenshot)) LogNotice("could not write the screenshot " + g.options.screenshot);
    return;
  }
  LogNotice("screenshots are written by headless runs only (add --headless)");
}

void RunHeadless(Game& g) {
  const float dt = 1.0f / static_cast<float>(g.options.fps);
  const double limit = g.options.seconds.value_or(60.0);
  const long frames = static_cast<long>(limit * g.options.fps + 0.5);
  RunReport report(*g.engine, g.options.seed.value_or(1), g.options.summary ? stdout : nullptr);
  for (long i = 0; i < frames; ++i) {
    g.engine->Frame(dt);
    if (report.AfterFrame() && g.autoplayer) g.autoplayer->RunEnded();
  }
  report.Finish();
}

void RunWindow(Game& g) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  bool running = true, paused = false;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        g.window->SetFullscreen(!g.window->fullscreen());
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) paused = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) paused = false;
      g.input.HandleSdlEvent(e, g.render->screen_mapping());
      g.vibration.HandleSdlEvent(e);
    }
    const auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (g.options.seconds && std::chrono::duration<double>(now - start).count() >= *g.options.seconds) break;
    if (paused) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // A long stall (a dragged window) must not become one huge step.
    if (dt > 0.1f) dt = 0.1f;
    g.engine->Frame(dt);
    // Vsync paces the loop; without it, keep to about 60 frames a second.
    const auto spent = Clock::now() - now;
    if (spent < std::chrono::milliseconds(16)) std::this_thread::sleep_for(std::chrono::milliseconds(16) - spent);
  }
}

}  // namespace

int RunGame(const Options& options, const char* argv0) {
  Game g;
  g.options = options;
  g.assets = FindAssetDir(argv0);
  if (g.assets.empty()) return 2;
  if (!Build(g)) {
    std::fprintf(stderr, "drift: %s\n", g.load_error.c_str());
    return 2;
  }
  if (g.options.headless)
    RunHeadless(g);
  else
    RunWindow(g);
  SaveScreenshot(g);
  return 0;
}

}  // namespace drift_app
