#pragma once
// Device vibration: a short rumble of the first game controller when one is open, else of the
// device itself where it can (a phone's browser, platform/device/device_buzz.h). Without
// either (and always in headless runs, which never touch SDL) each vibration is counted and
// logged at debug level, so tests and the demo can see it.
union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Vibration {
 public:
  Vibration() = default;
  ~Vibration();
  Vibration(const Vibration&) = delete;
  Vibration& operator=(const Vibration&) = delete;

  // Starts SDL's game controller support and opens the first controller plugged in;
  // the app calls this once when it runs with a window.
  void UseGameControllers();
  // Follows controllers being plugged in and out; ignored until UseGameControllers.
  void HandleSdlEvent(const SDL_Event& event);

  void Vibrate();
  // Every vibration asked for, rumbled or not.
  int count() const { return count_; }
  bool has_controller() const { return controller_ != nullptr; }

  static constexpr unsigned kRumbleMilliseconds = 200;

 private:
  void OpenFirstController();
  void CloseController();

  bool controllers_started_ = false;
  _SDL_GameController* controller_ = nullptr;
  int count_ = 0;
};

}  // namespace platform
