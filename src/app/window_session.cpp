#include "app/window_session.h"

#include <SDL.h>

#include "app/headless_session.h"
#include "game/cars/player_behaviour.h"
#include "platform/loop/session_signals.h"
#include "ui/menu/back_key.h"

namespace drift_app {
namespace {

using platform::FrameTurn;

// The card a window held sideways shows: a phone's browser, or a desktop window made wide and low.
constexpr const char* kTurnTitle = "Turn your phone upright";
constexpr const char* kTurnNote = "or make the window taller";

// Escape, a phone's back button, or a controller's B.
bool IsBackKey(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERBUTTONDOWN) return e.cbutton.button == SDL_CONTROLLER_BUTTON_B;
  return e.type == SDL_KEYDOWN && !e.key.repeat &&
         (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
}

// Under the turn card presses reach nothing; releases still go through, so nothing stays held.
bool IsPress(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN ||
         e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERAXISMOTION;
}

bool IsPauseKey(const SDL_Event& e) {
  return e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
}

// The window going out of sight (a hidden browser tab, a locked phone) counts as focus lost.
// A new window is reported hidden until it is mapped, so only a window drawn in can go.
bool LostFocus(const SDL_Event& e, bool drawn) {
  return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                       (drawn && e.window.event == SDL_WINDOWEVENT_HIDDEN));
}

}  // namespace

WindowSession::WindowSession(GameSession& g, RunReport& report)
    : g_(g),
      report_(report),
      last_(Clock::now()),
      start_(last_),
      rest_(last_),
      frames_(g.options, *g.render) {
  SDL_AddEventWatch(&WindowSession::WatchFocus, this);
}

WindowSession::~WindowSession() {
  SDL_DelEventWatch(&WindowSession::WatchFocus, this);
}

int WindowSession::WatchFocus(void* self, SDL_Event* e) {
  auto& session = *static_cast<WindowSession*>(self);
  if (!LostFocus(*e, session.drawn_)) return 0;
  Project::UI::PauseRun();
  session.SignalPauseChange();
  return 0;
}

FrameTurn WindowSession::Turn() {
  // After a rest the clock starts again, so the rest never becomes one big step.
  if (previous_ == FrameTurn::Kind::kResting) {
    last_ = Clock::now();
    frames_.Interrupted();
  }
  const FrameTurn turn = Step();
  previous_ = turn.kind;
  SignalPauseChange();
  return turn;
}

FrameTurn WindowSession::Step() {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) open = HandleEvent(e) && open;
  if (!open) return Ended();
  FollowTheWindowsShape();
  const auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  if (g_.options.seconds && std::chrono::duration<double>(now - start_).count() >= *g_.options.seconds)
    return Ended();
  if (rest_.Resting(now, WaitingForPlayer())) return {FrameTurn::Kind::kResting};
  // A long stall (a dragged window) must not become one huge step.
  if (dt > 0.1f) dt = 0.1f;
  g_.engine->Advance(dt);
  if (!drawn_) platform::SignalReady();
  drawn_ = true;
  if (RunsOver(g_, report_)) return {FrameTurn::Kind::kDone};
  const auto shown = Clock::now();
  frames_.Shown(shown);
  return {FrameTurn::Kind::kDrawn, shown};
}

// However the session ends (its time up, the window closed), --screenshot gets its last frame,
// drawn once more as it stands.
FrameTurn WindowSession::Ended() {
  if (!g_.options.screenshot.empty()) {
    g_.window->CaptureNextFrame(g_.options.screenshot);
    g_.engine->Frame(0);
  }
  return {FrameTurn::Kind::kDone};
}

bool WindowSession::HandleEvent(const SDL_Event& e) {
  rest_.Event(Clock::now());
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
    g_.window->SetFullscreen(!g_.window->fullscreen());
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) frames_.ToggleOverlay();
  if (LostFocus(e, drawn_)) Project::UI::PauseRun();
  if (sideways_ && IsPress(e)) return true;
  if (IsBackKey(e) && g_.engine->scene()) Project::UI::GoBack(*g_.engine->scene());
  if (IsPauseKey(e)) Project::UI::PauseKey();
  g_.input.HandleSdlEvent(e, g_.render->screen_mapping());
  g_.vibration.HandleSdlEvent(e);
  return e.type != SDL_QUIT;
}

void WindowSession::FollowTheWindowsShape() {
  if (g_.window->sideways() == sideways_) return;
  sideways_ = !sideways_;
  if (sideways_) Project::UI::PauseRun();
  g_.render->set_cover_card(sideways_ ? kTurnTitle : "", sideways_ ? kTurnNote : "");
}

void WindowSession::SignalPauseChange() {
  if (Project::UI::RunPaused() == paused_) return;
  paused_ = !paused_;
  platform::SignalPaused(paused_);
}

// No run is being driven and nobody else will start one: the menu, the pause card, or a run
// that has crashed or finished, while the player (not the autoplayer) has the controls.
bool WindowSession::WaitingForPlayer() const {
  if (g_.autoplayer) return false;
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  return !car || !car->isActive() || car->run_over() || Project::UI::PauseCardWaiting();
}

}  // namespace drift_app
