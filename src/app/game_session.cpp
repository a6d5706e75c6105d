#include "app/game_session.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/app_identity.h"
#include "app/asset_kinds.h"
#include "app/expert_driver.h"
#include "app/game_registry.h"
#include "app/newcomer_driver.h"
#include "app/road_dressing.h"
#include "game/cars/car_sprite.h"
#include "game/progress/progress.h"
#include "game/support/load_scene.h"
#include "platform/content/builtin_components.h"
#include "platform/content/load_scene_file.h"
#include "platform/core/capabilities.h"
#include "platform/core/log.h"
#include "platform/device/share_link.h"
#include "platform/loop/frame_driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/open_pref_store.h"
#include "platform/prefs/prefs_path.h"
#include "platform/render/null_backend.h"
#include "platform/render/software_backend.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

using namespace platform;

// Enough runs for the demo to show a crash, a restart and a best score kept.
constexpr int kDemoRuns = 3;

constexpr const char* kTitle = "Drift Hook";
// The picture the desktop package also installs for the application menu (tools/make_icons.py).
constexpr const char* kIcon = "icons/drift-hook-192.png";

// The progress a session plays on: what a replay's code or recording holds, a file named with
// --prefs, or the player's own store; a demo (the autoplayer, a headless run) plays on a store in
// memory and keeps nothing. Null when the file named with --prefs is refused; `error` says why.
std::unique_ptr<PrefStore> OpenStore(const GameSession& g, std::string& error) {
  if (g.replay_code) {
    auto store = std::make_unique<MemoryPrefStore>();
    Project::Game::Progress progress(store.get());
    KeepForReplay(g.replay_code->settings, g.replay_code->mode == CodeMode::kRace, progress);
    return store;
  }
  if (g.replay_progress) {
    auto store = std::make_unique<MemoryPrefStore>();
    for (const auto& [key, value] : *g.replay_progress) store->SetValue(key, &value);
    return store;
  }
  const Options& o = g.options;
  if (!o.prefs_file.empty()) return OpenNamedPrefStore(o.prefs_file, error);
  if (o.headless || o.autoplay) return std::make_unique<MemoryPrefStore>();
  return OpenPrefStore(DefaultPrefsPath(GameIdentity()));
}

std::unique_ptr<PrefStore> OpenProgress(GameSession& g, std::string& error) {
  auto store = OpenStore(g, error);
  if (!store || g.options.record_file.empty()) return store;
  auto taped = std::make_unique<TapedStore>(std::move(store));
  g.taped_store = taped.get();
  return taped;
}

// How the autoplayer drives the car.
std::unique_ptr<CarDriver> MakeDriver(const Options& o) {
  if (o.player == PlayerKind::kNewcomer)
    return std::make_unique<NewcomerDriver>(static_cast<float>(o.reaction_ms) / 1000.0f, o.seed.value_or(1));
  return std::make_unique<ExpertDriver>();
}

std::unique_ptr<RenderBackend> MakeBackend(GameSession& g) {
  if (!g.options.headless || PlatformOffers(Capability::kShowsHeadlessRuns)) {
    if (auto window = WindowBackend::Open(kTitle, {g.options.window_width, g.options.window_height},
                                          g.assets / kIcon)) {
      g.window = window.get();
      if (g.options.fullscreen) window->SetFullscreen(true);
      return window;
    }
    g.options.headless = true;
    if (g.replay_code) {
      LogNotice("no display found: the run is played back without one");
      return std::make_unique<NullBackend>(kHeadlessScreenSize);
    }
    LogNotice("no display found: running the headless demo instead");
    g.options.autoplay = true;
    g.options.demo = true;
    if (!g.options.seconds && g.options.runs == 0) g.options.runs = kDemoRuns;
  }
  // Headless, the view is as large as --window asks (a replay asks for its recording's size).
  const Vec2 size = g.options.window_width > 0 ? Vec2{static_cast<float>(g.options.window_width),
                                                      static_cast<float>(g.options.window_height)}
                                               : kHeadlessScreenSize;
  if (!g.options.screenshot.empty())
    return std::make_unique<SoftwareBackend>(static_cast<int>(size.x), static_cast<int>(size.y));
  return std::make_unique<NullBackend>(size);
}

// The options' road: a day's, a seed's, or a new one each scene. A session asked for no road keeps
// its first seed in the options, so a recording and the summaries can name it.
RoadPlan PlanRoads(GameSession& g) {
  Options& o = g.options;
  const std::optional<RunCode>& opened = g.replay_code ? g.replay_code : g.raced_code;
  if (opened) {
    if (opened->mode == CodeMode::kDaily) return RoadPlan::Daily(opened->day);
    return RoadPlan::Fixed({opened->seed, std::nullopt});
  }
  if (o.daily) return RoadPlan::Daily(*o.daily);
  if (!o.seed) {
    o.fresh_roads = true;
    o.seed = o.headless ? 1
                        : ScriptSafeSeed(static_cast<std::uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  if (o.fresh_roads) return RoadPlan::Fresh(*o.seed);
  return RoadPlan::Fixed({*o.seed, std::nullopt});
}

// The day's road, while the player's menu is on it and the session was asked for no road of its
// own.
std::optional<Project::Game::Day> DailyWish(const GameSession& g) {
  if (g.roads.fixed() || !Project::Game::Progress(g.prefs.get()).daily_mode()) return std::nullopt;
  return Project::Game::Today();
}

// Every template the game has ("track/start" for templates/track/start.json), in a steady order.
std::vector<std::string> TemplateNames(const std::filesystem::path& assets) {
  const std::filesystem::path root = assets / "templates";
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->path().extension() == ".json")
      names.push_back(it->path().lexically_relative(root).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

// The scene the session shows: the game's, or the one --scene names.
std::string SceneName(const Options& o) {
  return o.scene.empty() ? "main" : o.scene;
}

// The content, the engine and its systems, and the scene list of a session whose devices and
// store are open.
void MakeEngine(GameSession& g) {
  RegisterEngineComponents(g.registry);
  RegisterGameComponents(g.registry);
  g.content = std::make_unique<ContentLibrary>(g.assets, g.registry);
  const bool pictures_drawn = g.render->backend().renderer() != nullptr;
  RegisterAssetKinds(*g.content, g.assets, pictures_drawn);
  if (g.window) g.vibration.UseGameControllers();
  g.ui.SetScreenSizeSource([&g] { return g.render->screen_size(); });

  // A run's code played back is someone's run, never the player's to send. The desktop makes no
  // network call unless it was given a service; the page asks its own address.
  if ((!g.options.server.empty() || PlatformOffers(Capability::kServiceAtOwnOrigin)) && !g.replay_code) {
    std::string error;
    g.net = MakeHttpClient(g.options.server, error);
    if (!g.net) LogNotice("no board: " + error);
  }
  // The service and the site share one address, so a shared run's link opens on it.
  if (!g.options.server.empty()) SetShareSite(g.options.server);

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
  s.net = g.net.get();
  s.time.fixed_delta = 0.02f;
  g.engine = std::make_unique<Engine>(s);
  // A run's code replayed unseen needs no interface (its run starts without a click), no drawing,
  // no camera and no sound: only what the game's behaviours play on.
  const bool unseen = g.replay_code && !pictures_drawn;
  for (EngineSystem* system : std::initializer_list<EngineSystem*>{
           &g.input, &g.ui, &g.physics, &g.animation, g.render.get(), &g.camera_rig, g.audio.get()})
    if (!unseen || system == &g.input || system == &g.physics || system == &g.animation)
      g.engine->AddSystem(*system);
  if (g.net) g.engine->AddSystem(*g.net);

  const std::string main_scene = SceneName(g.options);
  g.engine->SetSceneList({
      [](Scene& scene) { scene.services().scenes->RequestScene(Project::Game::kMainScene); },
      [&g, main_scene](Scene& scene) {
        g.random.Seed(g.roads.Next(DailyWish(g)).seed);
        PrepareGhost(g);
        LoadSceneFile(scene, main_scene, *g.content, g.load_error);
        DressRoad(scene, g);
      },
  });
}

// Who presses: a run's code played back, the autoplayer (late like a person's hand with
// --human-like), or the player.
void GiveTheFinger(GameSession& g) {
  if (g.replay_code) {
    g.code_player = std::make_unique<CodePlayer>(*g.replay_code, g.engine->services().time);
    g.input.SetDriver(g.code_player.get());
    g.engine->AddSystem(*g.code_player);
  } else if (g.options.autoplay) {
    g.autoplayer = std::make_unique<Autoplayer>(*g.engine, MakeDriver(g.options));
    g.autoplayer->set_mode(g.options.mode);
    g.autoplayer->set_run_limit(g.options.runs);
    g.input.SetDriver(g.autoplayer.get());
    if (g.options.human_like) {
      g.hands = std::make_unique<HumanLikeHands>(*g.autoplayer, *g.options.seed);
      g.input.SetDriver(g.hands.get());
    }
  }
}

}  // namespace

std::string CarProblem(const ResourceFolder& resources, const RunCode& code) {
  if (Project::Game::IsCarName(resources, code.settings.car)) return {};
  return "the run code names a car (" + PrintableName(code.settings.car) + ") that the game does not have";
}

std::vector<SessionStep> SessionBuildSteps(GameSession& g, std::unique_ptr<RenderBackend> backend,
                                           std::unique_ptr<AudioDevice> sound) {
  // The devices given, and the fonts checked, wait in the steps until the one that takes them.
  struct Given {
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<AudioDevice> sound;
    FontFiles fonts;
  };
  auto given = std::make_shared<Given>(Given{std::move(backend), std::move(sound), GameFonts(g.assets)});
  std::vector<SessionStep> steps;
  // A --prefs file that is refused, or fonts that cannot be used, stop the game before any window
  // opens. Any other store is opened once the backend is known: without a display the demo plays
  // instead, and keeps nothing.
  steps.emplace_back([&g, given] {
    const bool named = !g.options.prefs_file.empty();
    if (named && !(g.prefs = OpenProgress(g, g.load_error))) return false;
    return given->fonts.Usable(g.load_error);
  });
  steps.emplace_back([&g, given] {
    if (!given->backend) given->backend = MakeBackend(g);
    return true;
  });
  steps.emplace_back([&g, given] {
    if (!g.prefs) g.prefs = OpenProgress(g, g.load_error);
    g.render = std::make_unique<RenderWorld>(std::move(given->backend), given->fonts);
    g.render->RecordInterfaceBoxes(!g.options.ui_boxes.empty());
    g.audio = given->sound ? std::make_unique<AudioSystem>(std::move(given->sound))
                           : std::make_unique<AudioSystem>(g.options.headless);
    g.resources = std::make_unique<ResourceFolder>(g.assets / "resources");
    if (g.replay_code && !(g.load_error = CarProblem(*g.resources, *g.replay_code)).empty()) return false;
    g.roads = PlanRoads(g);
    return true;
  });
  steps.emplace_back([&g] {
    MakeEngine(g);
    return true;
  });
  // Where the start goes in steps, the scene's files are read, checked and their pictures and
  // sounds decoded into the library's cache first, a template at a time, then the scene's own
  // file; the scene is then built from that. A fault is told when the scene is built.
  if (PlatformOffers(Capability::kStartsInSteps)) {
    for (const std::string& name : TemplateNames(g.assets))
      steps.emplace_back([&g, name] {
        std::string unused;
        g.content->GetTemplate(name, unused);
        return true;
      });
    steps.emplace_back([&g] {
      std::string unused;
      g.content->GetScene(SceneName(g.options), unused);
      return true;
    });
  }
  steps.emplace_back([&g] {
    g.engine->LoadSceneNow(Project::Game::kMainScene);
    GiveTheFinger(g);
    return g.load_error.empty();
  });
  return steps;
}

bool BuildSession(GameSession& g, std::unique_ptr<RenderBackend> backend,
                  std::unique_ptr<AudioDevice> sound) {
  for (SessionStep& step : SessionBuildSteps(g, std::move(backend), std::move(sound)))
    if (!step()) return false;
  return true;
}

}  // namespace drift_app
