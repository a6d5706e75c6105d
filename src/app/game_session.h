#pragma once
// Everything one play session owns (backends, engine systems, content, the scene and the
// autoplayer) and the one way to put it together. The program and the benchmarks both build
// their sessions here, so what is measured is what players run.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/code_player.h"
#include "app/human_like_hands.h"
#include "app/options.h"
#include "app/road_plan.h"
#include "app/run_code.h"
#include "app/taped_store.h"
#include "game/cars/ghost_track.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera_rig.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_library.h"
#include "platform/core/random_streams.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/net/http_client.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_world.h"
#include "platform/render/window_backend.h"
#include "platform/resources/resource_folder.h"
#include "platform/ui/ui_system.h"

namespace drift_app {

// Members are in the order they must be built, and die in the reverse.
struct GameSession {
  Options options;
  std::filesystem::path assets;
  // The road of each scene, and the scene's random streams seeded from it.
  RoadPlan roads = RoadPlan::Fresh(1);
  platform::RandomStreams random;
  // For a replay: the progress its tape holds, played on in memory instead of the player's store.
  std::optional<std::vector<StoredValue>> replay_progress;
  // A run's code played back: its road and its progress (in memory), its player at the finger.
  std::optional<RunCode> replay_code;
  // A run's code raced (--race): its road, and the run as the ghost; the player at the finger.
  std::optional<RunCode> raced_code;
  std::string raced_text;
  std::unique_ptr<platform::PrefStore> prefs;
  // The store seen through its first touches, while a recording is made.
  TapedStore* taped_store = nullptr;
  std::unique_ptr<platform::ResourceFolder> resources;
  platform::Input input;
  platform::UiSystem ui;
  platform::PhysicsWorld physics;
  platform::AnimationSystem animation;
  platform::CameraRig camera_rig;
  platform::Vibration vibration;
  std::unique_ptr<platform::AudioSystem> audio;
  std::unique_ptr<platform::RenderWorld> render;
  platform::WindowBackend* window = nullptr;
  platform::ComponentRegistry registry;
  std::unique_ptr<platform::ContentLibrary> content;
  // The score service's client (--server); none without one, so no network call is made.
  std::unique_ptr<platform::HttpClient> net;
  // One of the engine's systems, so it outlives the engine.
  std::unique_ptr<CodePlayer> code_player;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<Autoplayer> autoplayer;
  std::unique_ptr<HumanLikeHands> hands;  // --human-like: the autoplayer's finger, late
  // The ghost of the scene's road, and the code it was made from.
  std::optional<Project::Game::GhostTrack> ghost;
  std::string ghost_code;
  std::string load_error;
};

// Builds the session for g.options from the assets in g.assets and loads the scene. The
// backend is chosen from the options (a window, else a software surface when a screenshot is
// asked for, else nothing) unless one is given; so is the sound device (the sound card, or
// none when headless). False, with g.load_error set, when the scene's content is broken or the
// progress file named with --prefs is refused, or a run's code names a car the game does not have.
// "" when the game has the car `code` is driven in, else why it cannot play it, in one line.
std::string CarProblem(const platform::ResourceFolder& resources, const RunCode& code);

bool BuildSession(GameSession& g, std::unique_ptr<platform::RenderBackend> backend = nullptr,
                  std::unique_ptr<platform::AudioDevice> sound = nullptr);

// The same build as steps taken in turn, each short (where the platform starts in steps, the
// page paints and answers between them). A step that answers false stops the build, with
// g.load_error set; the steps hold on to g.
using SessionStep = std::function<bool()>;
std::vector<SessionStep> SessionBuildSteps(GameSession& g,
                                           std::unique_ptr<platform::RenderBackend> backend = nullptr,
                                           std::unique_ptr<platform::AudioDevice> sound = nullptr);

}  // namespace drift_app
