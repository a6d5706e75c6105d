#pragma once
// The mode card's face on the day's road: "Day N", the player's bests on the last days' roads
// (today's among them), and when the next road starts, in the player's own time. While the menu
// waits past 00:00 UTC, the scene is built again on the new day's road.
#include <chrono>
#include <optional>
#include <string>

#include "game/support/daily_road.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/ref.h"

namespace platform {
class ComponentRegistry;
class UiText;
}  // namespace platform

namespace Project::UI {

class DailyCard : public platform::Behaviour {
 public:
  // The type as content files name it, with the fields the editor sets.
  static void RegisterType(platform::ComponentRegistry& registry);

  // The days the card shows, the road's own the last.
  static constexpr int kDaysShown = 7;

  // Editor-set content.
  platform::Ref<platform::UiText> title;      // "Day N"
  platform::Ref<platform::UiText> next_road;  // when the next road starts
  // One cell per day shown, kDaysShown of them: child 0 the day's number, child 1 its best; an
  // Image on the cell marks the road's own day. Cells of days before the first road are hidden.
  platform::Ref<platform::Node> days;
  // Across the card's width from the first cell's middle to the last's, in canvas units.
  float days_width = 420;

  // "Next road in 5h 07m, at 01:00": the wait until the road after `moment`'s, and its start in the
  // local time of the player's time zone.
  static std::string NextRoadText(std::chrono::system_clock::time_point moment);

  void Start() override;
  void Update() override;

 private:
  void ShowDays(Game::Day road_day) const;

  std::optional<Game::Day> road_day_;
  bool road_is_today_ = false;
  long shown_minutes_ = -1;
};

}  // namespace Project::UI
