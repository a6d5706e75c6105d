// Killing the process that writes the progress file, at random moments, never damages it: reopened,
// the file holds exactly what the writes that had returned left, and SQLite finds it sound.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "platform/prefs/open_pref_store.h"
#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/store_files.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using test_support::NoticeCapture;
using test_support::ScratchDir;

constexpr int kKills = 20;

// The stream of writes: ints, texts from one byte to several pages long, and deletions.
using Value = std::variant<std::monostate, int, std::string>;  // monostate: deleted
struct Write {
  std::string key;
  Value value;
};

Write NthWrite(int n) {
  switch (n % 4) {
    case 0:
      return {"gem", n};
    case 1:
      return {"note",
              std::string(static_cast<std::size_t>(n * 7919 % 20000 + 1), static_cast<char>('a' + n % 26))};
    case 2:
      return {"exp", -n};
    default:
      return {n % 8 == 3 ? "note" : "currentcar", n % 8 == 3 ? Value{} : Value{"car" + std::to_string(n)}};
  }
}

using Model = std::map<std::string, Value>;

// What the store holds once writes 1..n have returned.
Model AfterWrites(int n) {
  Model model;
  for (int i = 1; i <= n; ++i) {
    Write w = NthWrite(i);
    if (std::holds_alternative<std::monostate>(w.value))
      model.erase(w.key);
    else
      model[w.key] = std::move(w.value);
  }
  return model;
}

Model Read(const platform::PrefStore& store) {
  Model model;
  for (const char* key : {"gem", "exp"})
    if (store.HasKey(key)) model[key] = store.GetInt(key);
  for (const char* key : {"note", "currentcar"})
    if (store.HasKey(key)) model[key] = store.GetString(key);
  return model;
}

// The writer's reports: each write's number before it starts and after it returns.
struct Report {
  std::int32_t number;
  bool returned;
};

[[noreturn]] void WriteForever(const fs::path& file, int report_fd) {
  auto store = platform::OpenPrefStore(file);
  for (int n = 1;; ++n) {
    Report before{n, false};
    if (::write(report_fd, &before, sizeof before) != sizeof before) ::_exit(1);
    const Write w = NthWrite(n);
    if (const int* number = std::get_if<int>(&w.value))
      store->SetInt(w.key, *number);
    else if (const std::string* text = std::get_if<std::string>(&w.value))
      store->SetString(w.key, *text);
    else
      store->DeleteKey(w.key);
    Report after{n, true};
    if (::write(report_fd, &after, sizeof after) != sizeof after) ::_exit(1);
  }
}

struct KillOutcome {
  int started = 0;   // the last write begun
  int returned = 0;  // the last write that had returned
};

KillOutcome KillWriterAfter(const fs::path& file, std::chrono::microseconds delay) {
  int reports[2];
  if (::pipe(reports) != 0) throw std::runtime_error("no pipe");
  const pid_t writer = ::fork();
  if (writer == 0) {
    ::close(reports[0]);
    WriteForever(file, reports[1]);
  }
  ::close(reports[1]);
  KillOutcome outcome;
  Report report{};
  // Wait until the file is open and taking writes, then let it write a while.
  while (!outcome.returned && ::read(reports[0], &report, sizeof report) == sizeof report) {
    (report.returned ? outcome.returned : outcome.started) = report.number;
  }
  std::this_thread::sleep_for(delay);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  while (::read(reports[0], &report, sizeof report) == sizeof report)
    (report.returned ? outcome.returned : outcome.started) = report.number;
  ::close(reports[0]);
  return outcome;
}

TEST(CrashSafeStore, AKilledWriterLeavesExactlyTheWritesThatReturned) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 60000);
  ScratchDir scratch;
  const fs::path file = scratch.path() / "progress.db";

  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    fs::remove(file);
    const KillOutcome outcome = KillWriterAfter(file, std::chrono::microseconds(delay_us(random)));
    ASSERT_GT(outcome.returned, 0);

    NoticeCapture notices;
    const Model found = Read(*platform::OpenPrefStore(file));
    EXPECT_TRUE(notices.notices().empty()) << notices.notices().front();
    // A write cut off before it returned may or may not have been committed.
    const bool as_returned = found == AfterWrites(outcome.returned);
    const bool with_the_cut_write =
        outcome.started > outcome.returned && found == AfterWrites(outcome.started);
    EXPECT_TRUE(as_returned || with_the_cut_write)
        << "after " << outcome.returned << " returned writes (" << outcome.started << " begun)";
    EXPECT_EQ(IntegrityCheck(file), "ok");
  }
}

// The same for the game itself, killed at random moments of a race in which it saves gems and
// experience: the file stays sound and keeps what it held.
TEST(CrashSafeStore, AKilledGameLeavesASoundFile) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(200, 1500);
  GameFolders folders;
  platform::OpenPrefStore(folders.progress())->SetString("owncars", "0default,1azure");

  int gems = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    DriftRun run;
    run.args = AutoplayArgs(folders.progress(), 100000, kill % 2 ? "race" : "solo");
    run.args.push_back("--seed");
    run.args.push_back(std::to_string(kill + 1));
    run.env = folders.env();
    run.timeout_seconds = delay_ms(random) / 1000.0;  // then it is killed
    const DriftResult result = RunDrift(run);
    ASSERT_TRUE(result.timed_out) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();

    NoticeCapture notices;
    auto store = platform::OpenPrefStore(folders.progress());
    EXPECT_TRUE(notices.notices().empty()) << notices.notices().front();
    EXPECT_EQ(store->GetString("owncars"), "0default,1azure");
    EXPECT_GE(store->GetInt("gem"), gems) << "gems only ever grow";
    gems = store->GetInt("gem");
    store.reset();
    EXPECT_EQ(IntegrityCheck(folders.progress()), "ok");
  }
  EXPECT_GT(gems, 0) << "the game saved while it was being killed";
}

}  // namespace
}  // namespace test_support
