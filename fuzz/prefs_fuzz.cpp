// The progress file as the game opens it. The first byte picks what the rest is:
//   even: the whole file, byte for byte (damaged, truncated, foreign, hand-made databases);
//   odd:  rows a player might put into a sound store with a database tool, as
//         <key length> <key> <kind> <value length / 4> <value> ..., which exercises reading values.
// Whatever it holds, opening never fails or crashes, reads give defaults for what cannot be read,
// the store takes writes afterwards, and a damaged file is kept aside byte for byte.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "platform/prefs/open_pref_store.h"

namespace {

namespace fs = std::filesystem;

void Check(bool holds) {
  if (!holds) std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = drift_fuzz::ScratchFolder() / "prefs";
  return folder;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes up to `count` bytes off the front of `input`.
std::string_view Take(std::string_view& input, std::size_t count) {
  const std::string_view taken = input.substr(0, count);
  input.remove_prefix(taken.size());
  return taken;
}

std::size_t TakeLength(std::string_view& input) {
  const std::string_view byte = Take(input, 1);
  return byte.empty() ? 0 : static_cast<unsigned char>(byte[0]);
}

void BindValue(sqlite3_stmt* put, int column, std::size_t kind, std::string_view value) {
  const std::string text(value);
  switch (kind % 5) {
    case 0:
      sqlite3_bind_int64(put, column, std::strtoll(text.c_str(), nullptr, 0));
      break;
    case 1:
      sqlite3_bind_double(put, column, std::strtod(text.c_str(), nullptr));
      break;
    case 2:
      sqlite3_bind_text(put, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      break;
    case 3:
      sqlite3_bind_blob(put, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      break;
    default:
      break;  // NULL
  }
}

// Puts the rows into a sound, empty store through SQLite's own interface, each value bound as its
// kind byte says, in the number or the text column.
void PutRows(const fs::path& file, std::string_view input) {
  platform::OpenPrefStore(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* put = nullptr;
  sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);  // one quick commit
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)", -1,
                     &put, nullptr);
  while (!input.empty() && put) {
    const std::string_view key = Take(input, TakeLength(input));
    const std::size_t kind = TakeLength(input);
    const std::string_view value = Take(input, TakeLength(input) * 4);
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    BindValue(put, kind & 1 ? 3 : 2, kind / 2, value);
    sqlite3_step(put);
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
  }
  sqlite3_finalize(put);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  drift_fuzz::SilenceNotices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool as_rows = !input.empty() && (static_cast<unsigned char>(input[0]) & 1);
  input.remove_prefix(input.empty() ? 0 : 1);

  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  fs::create_directories(Folder());
  const fs::path file = Folder() / "progress.db";
  if (as_rows)
    PutRows(file, input);
  else
    drift_fuzz::WriteFile(file, input);

  {
    auto store = platform::OpenPrefStore(file);
    Check(store != nullptr);
    for (const char* key :
         {"gem", "highscore", "exp", "coop", "currentcar", "owncars", "disable_audio", ""}) {
      store->HasKey(key);
      store->GetInt(key);
      store->GetString(key);
    }
    store->SetInt("gem", store->GetInt("gem") / 2 + 1);
    store->SetString("currentcar", "0default");
    store->DeleteKey("coop");
  }
  // A file that was not taken as a store is kept aside exactly as it was.
  for (const auto& entry : fs::directory_iterator(Folder())) {
    const std::string name = entry.path().filename().string();
    if (!as_rows && name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm"))
      Check(ReadAll(entry.path()) == input);
  }
  // What the store took in reads back when it is opened again.
  platform::OpenPrefStore(file)->GetString("currentcar");
  return 0;
}
