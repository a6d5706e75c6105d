#pragma once
// Tests that run on both stores: a SQLite file in a scratch folder, and a database of its own on
// the test program's scratch PostgreSQL. Without PostgreSQL the PostgreSQL cases are skipped,
// saying what is missing; under CI (CI=true) they fail instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/store/run_store.h"
#include "support/platform/scratch_dir.h"

namespace test_support {

enum class StoreKind { kSqlite, kPostgres };

class StoreFixture : public testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override;
  // What --db names for this test's store.
  const std::string& db() const { return db_; }
  std::unique_ptr<drift_server::RunStore> OpenStore() const;
  const test_support::ScratchDir& scratch() const { return scratch_; }

 private:
  test_support::ScratchDir scratch_;
  std::string db_;
};

std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info);

// A new, empty database of that kind: a SQLite file in `folder`, or a database of the scratch
// PostgreSQL; "" (and what is missing in `why`) when PostgreSQL is not there.
std::string ScratchDatabase(StoreKind kind, const test_support::ScratchDir& folder, std::string& why);

}  // namespace test_support

#define INSTANTIATE_ON_BOTH_STORES(fixture)                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                                  \
      Stores, fixture,                                                                       \
      testing::Values(test_support::StoreKind::kSqlite, test_support::StoreKind::kPostgres), \
      test_support::StoreKindName)
