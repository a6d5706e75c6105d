/*
 * Checks the line that counts down to the next day's road and the card that lists the last week's
 * bests. The text test passes fixed UTC instants and changes the process's time zone around them,
 * so its results do not depend on the machine's clock or zone. The card tests put bests in the
 * store first; Show then builds the path with its day and the card with its cells and runs one
 * frame, after which the cells are read back by index.
 */
#include "ui/menu/daily_card.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/progress/progress.h"
#include "game/track/path.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "support/scene_services.h"
#include "support/test_engine.h"

namespace daily_card_test {

using platform::Node;
using Project::Game::ParseDay;
using Project::UI::DailyCard;

// Sets the process's time zone for the test's scope, as a player's machine would have it.
class TimeZone {
 public:
  // The old value is copied into a string before the change, since setenv may invalidate what
  // getenv returned. tzset makes the C library take up the new zone at once.
  explicit TimeZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    setenv("TZ", zone, 1);
    tzset();
  }
  // A TZ that was not set is removed again, not set to an empty string, which the C library does
  // not treat as the same thing.
  ~TimeZone() {
    if (was_)
      setenv("TZ", was_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> was_;
};

// The day must be one that ParseDay accepts, as its result is dereferenced unchecked.
std::chrono::system_clock::time_point Utc(const char* day, int hours, int minutes, int seconds) {
  return *ParseDay(day) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
         std::chrono::seconds(seconds);
}

TEST(DailyCardText, TheNextRoadStartsAtMidnightUtcShownInThePlayersOwnTime) {
  struct Case {
    const char* zone;
    const char* text;
  };
  // 18:57:30 UTC: the next road is 5 h 2.5 min away, in every zone.
  const Case cases[] = {
      {"UTC", "Next road in 5h 03m, at 00:00"},
      {"Europe/Paris", "Next road in 5h 03m, at 01:00"},
      {"Pacific/Kiritimati", "Next road in 5h 03m, at 14:00"},
      {"America/Adak", "Next road in 5h 03m, at 14:00"},
      {"Asia/Kolkata", "Next road in 5h 03m, at 05:30"},
  };
  for (const Case& c : cases) {
    // Lives for one pass, so each zone is undone before the next is set. In January Paris is at
    // UTC+1 and shows midnight UTC as 01:00; Kiritimati (UTC+14) and Adak (UTC-10) both show
    // 14:00, on different dates.
    TimeZone zone(c.zone);
    EXPECT_EQ(DailyCard::NextRoadText(Utc("2027-01-02", 18, 57, 30)), c.text) << c.zone;
  }
  TimeZone utc("UTC");
  EXPECT_EQ(DailyCard::NextRoadText(Utc("2027-01-03", 0, 0, 0)), "Next road in 24h 00m, at 00:00")
      << "a road that just started has a whole day to go";
  // The single second left is rounded up to a minute, as 5 h 2.5 min became 5h 03m above, so the
  // text does not read 0h 00m while time remains.
  EXPECT_EQ(DailyCard::NextRoadText(Utc("2027-01-03", 23, 59, 59)), "Next road in 0h 01m, at 00:00");
}

// The card on the menu of a day's road, with its cells, over a store with some days' bests.
class DailyCardScene : public ::testing::Test, protected test_support::SceneServices {
 protected:
  DailyCardScene() : SceneServices(kPrefs) {}

  // Everything is wired before the one frame at the end, in which the card fills its cells, so
  // bests must be stored before this is called. Each cell gets its number before its best, because
  // Number and Best read them as children 0 and 1.
  void Show(const char* road_day) {
    t.scene().CreateNode("path").AddComponent<Project::Game::Path>().set_daily_road(ParseDay(road_day));
    Node& face = t.scene().CreateNode("daily");
    card = &face.AddComponent<DailyCard>();
    card->title = &t.scene().CreateNode("title", &face).AddComponent<platform::UiText>();
    card->next_road = &t.scene().CreateNode("next", &face).AddComponent<platform::UiText>();
    Node& days = t.scene().CreateNode("days", &face);
    card->days = &days;
    for (int i = 0; i < DailyCard::kDaysShown; ++i) {
      Node& cell = t.scene().CreateNode("day", &days);
      cell.AddComponent<platform::RectTransform>();
      cell.AddComponent<platform::Image>();
      t.scene().CreateNode("number", &cell).AddComponent<platform::UiText>();
      t.scene().CreateNode("best", &cell).AddComponent<platform::UiText>();
    }
    t.Frame();
  }

  Node& Cell(int i) const { return *card->days->child(i); }
  std::string Number(int i) const { return Cell(i).child(0)->GetComponent<platform::UiText>()->text; }
  std::string Best(int i) const { return Cell(i).child(1)->GetComponent<platform::UiText>()->text; }
  bool Marked(int i) const { return Cell(i).GetComponent<platform::Image>()->enabled(); }
  float X(int i) const { return Cell(i).GetComponent<platform::RectTransform>()->anchored_position().x; }

  Project::Game::Progress progress{&prefs};
  test_support::TestEngine t{*this};
  DailyCard* card = nullptr;
};

TEST_F(DailyCardScene, ShowsTheLastWeeksBestsEndingWithTheRoadsOwnDay) {
  progress.KeepDailyBest(*ParseDay("2027-01-10"), 41, "A");
  progress.KeepDailyBest(*ParseDay("2027-01-06"), 7, "B");
  progress.KeepDailyBest(*ParseDay("2027-01-03"), 99, "C");  // eight days back: not shown
  Show("2027-01-10");
  EXPECT_EQ(card->title->text, "Day 10");
  EXPECT_NE(card->next_road->text.find("Next road in "), std::string::npos);
  // The seven days end with the road's own: 10 - 6 = 4 comes first, so the best of the 6th lands
  // in cell 2 and that of the 10th in cell 6.
  const char* numbers[] = {"4", "5", "6", "7", "8", "9", "10"};
  const char* bests[] = {"-", "-", "7", "-", "-", "-", "41"};
  for (int i = 0; i < DailyCard::kDaysShown; ++i) {
    EXPECT_TRUE(Cell(i).active_self()) << i;
    EXPECT_EQ(Number(i), numbers[i]) << i;
    EXPECT_EQ(Best(i), bests[i]) << i;
    EXPECT_EQ(Marked(i), i == DailyCard::kDaysShown - 1) << i;
  }
  EXPECT_FLOAT_EQ(X(0), -card->days_width / 2);
  EXPECT_FLOAT_EQ(X(6), card->days_width / 2);
}

TEST_F(DailyCardScene, DaysBeforeTheFirstRoadAreLeftOutAndTheRestCentred) {
  progress.KeepDailyBest(*ParseDay("2027-01-01"), 12, "A");
  Show("2027-01-02");
  EXPECT_EQ(card->title->text, "Day 2");
  // On day 2 only days 1 and 2 exist. They keep the last two cells, 5 and 6, and cells 0 to 4 are
  // hidden.
  for (int i = 0; i < DailyCard::kDaysShown - 2; ++i) EXPECT_FALSE(Cell(i).active_self()) << i;
  EXPECT_EQ(Number(5), "1");
  EXPECT_EQ(Best(5), "12");
  EXPECT_EQ(Number(6), "2");
  // The two cells left mirror each other about 0 instead of staying at the right-hand end; the
  // next check rules out both lying on 0 or being swapped.
  EXPECT_FLOAT_EQ(X(5), -X(6));
  EXPECT_LT(X(5), 0);
}

}  // namespace daily_card_test
