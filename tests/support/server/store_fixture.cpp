#include "support/server/store_fixture.h"

#include <cstdlib>

#include "server/store/open_store.h"
#include "support/server/scratch_postgres.h"

namespace server_test {

void StoreFixture::SetUp() {
  if (GetParam() == StoreKind::kSqlite) {
    db_ = (scratch_.path() / "scores.db").string();
    return;
  }
  std::string why;
  ScratchPostgres* postgres = ScratchPostgres::Shared(why);
  if (!postgres) {
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") FAIL() << why;
    GTEST_SKIP() << why;
  }
  db_ = postgres->NewDatabase();
}

std::unique_ptr<drift_server::RunStore> StoreFixture::OpenStore() const { return drift_server::OpenStore(db_); }

std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::kSqlite ? "Sqlite" : "Postgres";
}

}  // namespace server_test
