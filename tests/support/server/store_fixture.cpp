/*
 * Gives each store test a database of its own kind, chosen by the test parameter. SetUp must run
 * before OpenStore, since it fills in the name that OpenStore passes on.
 */
#include "support/server/store_fixture.h"

#include <cstdlib>

#include "server/store/open_store.h"
#include "support/server/scratch_postgres.h"

namespace test_support {

std::string ScratchDatabase(StoreKind kind, const test_support::ScratchDir& folder, std::string& why) {
  // Only names the file; nothing is created here.
  if (kind == StoreKind::kSqlite) return (folder.path() / "scores.db").string();
  ScratchPostgres* postgres = ScratchPostgres::Shared(why);
  return postgres ? postgres->NewDatabase() : "";
}

void StoreFixture::SetUp() {
  std::string why;
  db_ = ScratchDatabase(GetParam(), scratch_, why);
  if (db_.empty()) {
    const char* ci = std::getenv("CI");
    // FAIL returns from SetUp, so the skip below is not reached under CI.
    if (ci && std::string(ci) == "true") FAIL() << why;
    GTEST_SKIP() << why;
  }
}

std::unique_ptr<drift_server::RunStore> StoreFixture::OpenStore() const {
  return drift_server::OpenStore(db_);
}

std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kSqlite ? "Sqlite" : "Postgres";
}

}  // namespace test_support
