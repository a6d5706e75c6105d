#include "app/code_player.h"

#include "game/cars/player_behaviour.h"
#include "platform/scene/services.h"
#include "ui/menu/ui_manager.h"

namespace drift_app {
namespace {

// Where the code's finger touches: off the screen, so it presses no button; the car only asks
// whether it is down.
constexpr platform::Vec2 kOffScreen{-10000, -10000};

}  // namespace

CodePlayer::Step CodePlayer::Next() const {
  Step step;
  if (lead_in_left_ > 0) {
    // The finger as it was in the frame before the run's first, and up before that.
    step.down = lead_in_left_ == 1 && code_.finger_down_before;
    return step;
  }
  if (run_frame_ >= code_.frames) return step;
  const InputEvent* event = event_ < code_.events.size() ? &code_.events[event_] : nullptr;
  step.takes_event = event && event->frame == run_frame_;
  step.paused = step.takes_event && event->paused;
  step.down = step.takes_event && event->flips ? !down_ : down_;
  step.starts_run = run_frame_ == 0 && !step.paused;
  return step;
}

void CodePlayer::Take(const Step& step) {
  if (lead_in_left_ > 0) {
    --lead_in_left_;
  } else if (run_frame_ < code_.frames) {
    if (step.takes_event) ++event_;
    if (!step.paused) ++run_frame_;
  }
  down_ = step.down;
}

platform::PointerSample CodePlayer::Sample(long) {
  const Step step = Next();
  starting_ = false;
  // Someone else's pause: the code waits, the finger as it was.
  if (time_.paused && !own_pause_) return {down_, kOffScreen};
  Take(step);
  starting_ = step.starts_run;
  return {step.down, kOffScreen};
}

void CodePlayer::BeforeUpdate(platform::Scene&) {
  Project::UI::UIManager* menu = Project::UI::UIManager::instance();
  if (!menu) return;
  // The menu placed a set of rivals as it started; the player's toggles placed the others.
  for (; sets_placed_ < code_.rival_sets; ++sets_placed_)
    if (sets_placed_ > 0) menu->OnToggleNPC();
  if (starting_) menu->OnButtonStart();
}

void CodePlayer::AfterLateUpdate(platform::Scene&, float) {
  // A run that goes on past its code ended there when it was played: it stands still where it was.
  const Project::Game::PlayerBehaviour* car = Project::Game::PlayerBehaviour::instance();
  const bool cut_short = run_played() && car && car->isActive();
  const bool pause = Next().paused || cut_short;
  if (pause) {
    time_.paused = true;
    own_pause_ = true;
  } else if (own_pause_) {
    time_.paused = false;
    own_pause_ = false;
  }
}

}  // namespace drift_app
