/*
 * Rumbles the one open controller, falls back to BuzzDevice when there is none or its rumble
 * fails, and otherwise only logs. Until UseGameControllers has succeeded, events are ignored, no
 * controller is open and Vibrate goes straight to the fallback.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"
#include "platform/device/detail/device_buzz.h"

namespace platform {

Vibration::~Vibration() {
  // The controller is closed before its subsystem shuts down, and that shutdown is owed only when
  // the start succeeded.
  CloseController();
  if (controllers_started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Vibration::UseGameControllers() {
  if (controllers_started_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    LogDebug(std::string("no game controller support: ") + SDL_GetError());
    return;
  }
  controllers_started_ = true;
  OpenFirstController();
}

void Vibration::HandleSdlEvent(const SDL_Event& event) {
  if (!controllers_started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
    OpenFirstController();
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
             event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
    // Closing sets controller_ to null, without which the search below would stop at once; another
    // controller still plugged in can then take over.
    CloseController();
    OpenFirstController();
  }
}

void Vibration::OpenFirstController() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void Vibration::CloseController() {
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
}

void Vibration::Vibrate() {
  ++count_;
  if (controller_ && SDL_GameControllerRumble(controller_, 0xffff, 0xffff, kRumbleMilliseconds) == 0) return;
  if (BuzzDevice(kRumbleMilliseconds)) return;
  LogDebug("vibrate");
}

}  // namespace platform
