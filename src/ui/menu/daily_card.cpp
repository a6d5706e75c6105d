/*
 * Start takes the road's day from the track's Path and fills in the title and the row of day cells
 * once. Without a daily road the card is left as it is and Update does nothing. From then on
 * Update keeps the waiting time current and asks for the active scene again when the day changes.
 * That change is tested in UTC, while the clock time in the text is local.
 */
#include "ui/menu/daily_card.h"

#include <ctime>

#include "game/progress/progress.h"
#include "game/support/child_component.h"
#include "game/track/path.h"
#include "platform/content/component_registry.h"
#include "platform/loop/scene_loader.h"
#include "platform/scene/services.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "ui/menu/text_format.h"

namespace Project::UI {
namespace {

constexpr const char* kTitleText = "Day {0}";
constexpr const char* kNoBest = "-";

using std::chrono::system_clock;

// Local hours and minutes of a moment, "01:00".
std::string LocalClock(system_clock::time_point moment) {
  const std::time_t seconds = system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

long MinutesUntilNextRoad(system_clock::time_point moment) {
  // With 20 seconds to go this gives 1; with 5 hours, 6 minutes and 10 seconds it gives 307, which
  // NextRoadText shows as "5h 07m".
  const auto wait = Game::NextDailyRoad(moment) - moment;
  // Rounded up: "0h 00m" would show while a minute is still to go.
  return static_cast<long>(std::chrono::ceil<std::chrono::minutes>(wait).count());
}

}  // namespace

std::string DailyCard::NextRoadText(system_clock::time_point moment) {
  const long minutes = MinutesUntilNextRoad(moment);
  char wait[32];
  std::snprintf(wait, sizeof wait, "%ldh %02ldm", minutes / 60, minutes % 60);
  return "Next road in " + std::string(wait) + ", at " + LocalClock(Game::NextDailyRoad(moment));
}

void DailyCard::Start() {
  const Game::Path* path = Game::Path::instance();
  road_day_ = path ? path->daily_road() : std::nullopt;
  if (!road_day_) return;
  // Only a road that is today's may go out of date. For a road of another day the test in Update
  // would hold at once and reload the scene.
  road_is_today_ = *road_day_ == Game::Today();
  if (title) title->text = FormatText(kTitleText, {Game::DailyRoadNumber(*road_day_)});
  ShowDays(*road_day_);
}

void DailyCard::ShowDays(Game::Day road_day) const {
  platform::Node* cells = days.get();
  if (!cells) return;
  const Game::Progress progress = Game::Progress::Of(*this);
  int first = 0;
  // Skips the oldest days, which come before the first road. On the third day that has a road, the
  // days 6, 5, 4 and 3 back have none, so first ends at 4 and three cells are shown. The bound
  // keeps the last cell, the road's own day, in every case.
  while (first < kDaysShown - 1 && !Game::HasDailyRoad(road_day - std::chrono::days(kDaysShown - 1 - first)))
    ++first;
  const int shown = kDaysShown - first;
  const float step = shown > 1 ? days_width / static_cast<float>(kDaysShown - 1) : 0;
  // Cell 0 stands for the oldest day, so a row with fewer than kDaysShown children lacks the
  // newest days.
  for (int i = 0; i < kDaysShown && i < static_cast<int>(cells->children().size()); ++i) {
    platform::Node* cell = cells->children()[static_cast<std::size_t>(i)];
    const int place = i - first;
    cell->SetActive(place >= 0);
    if (place < 0) continue;
    const Game::Day day = road_day - std::chrono::days(kDaysShown - 1 - i);
    // The spacing is that of a full row, 420 / 6 = 70 units by default, however many cells are
    // shown, and the shown cells are centred on 0. Three cells land at -70, 0 and 70, and a single
    // one at 0.
    if (auto* rect = cell->GetComponent<platform::RectTransform>())
      rect->set_anchored_position({(static_cast<float>(place) - static_cast<float>(shown - 1) / 2) * step,
                                   rect->anchored_position().y});
    if (auto* number = Game::ChildComponent<platform::UiText>(cell, {0}))
      number->text = std::to_string(Game::DailyRoadNumber(day));
    const auto best = progress.daily_best(day);
    if (auto* score = Game::ChildComponent<platform::UiText>(cell, {1}))
      score->text = best ? std::to_string(best->score) : kNoBest;
    if (auto* mark = cell->GetComponent<platform::Image>()) mark->set_enabled(day == road_day);
  }
}

void DailyCard::Update() {
  if (!road_day_) return;
  const auto now = system_clock::now();
  // The day's road changed while the menu waited: the menu shows the new one.
  if (road_is_today_ && Game::UtcDay(now) != *road_day_) {
    // Cleared before the request, so the frames that still run before the scene changes do not ask
    // again.
    road_is_today_ = false;
    if (platform::SceneLoader* scenes = services().scenes) scenes->RequestScene(scenes->active_scene_index());
    return;
  }
  const long minutes = MinutesUntilNextRoad(now);
  // shown_minutes_ starts at -1, which no wait rounds to, so the first Update writes the text.
  // After that it is built again only when the minute changes.
  if (minutes == shown_minutes_ || !next_road) return;
  shown_minutes_ = minutes;
  next_road->text = NextRoadText(now);
}

void DailyCard::RegisterType(platform::ComponentRegistry& registry) {
  registry.Add<DailyCard>("DailyCard")
      .Field("title", &DailyCard::title, platform::Required)
      .Field("next_road", &DailyCard::next_road, platform::Required)
      .Field("days", &DailyCard::days, platform::Required)
      .Field("days_width", &DailyCard::days_width);
}

}  // namespace Project::UI
