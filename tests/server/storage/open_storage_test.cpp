#include "server/storage/open_storage.h"

#include <gtest/gtest.h>

namespace lawh::server {
namespace {

struct AddressCase {
  const char* db;
  std::optional<DatabaseKind> kind;  // none: refused
};

TEST(DatabaseAddress, APathIsSqliteAPostgresUriIsPostgresAndAnyOtherSchemeIsRefused) {
  const std::vector<AddressCase> cases = {
      {"/var/lib/lawh-server/lawh.db", DatabaseKind::sqlite},
      {"lawh.db", DatabaseKind::sqlite},
      {"data/lawh:old.db", DatabaseKind::sqlite},
      {"postgresql://lawh@db.example:5432/lawh", DatabaseKind::postgresql},
      {"postgres://lawh@127.0.0.1/lawh?sslmode=require", DatabaseKind::postgresql},
      {"mysql://lawh@127.0.0.1/lawh", std::nullopt},
      {"file:///var/lib/lawh.db", std::nullopt},
  };
  for (const auto& c : cases) {
    if (c.kind)
      EXPECT_EQ(databaseKind(c.db), *c.kind) << c.db;
    else
      EXPECT_THROW(databaseKind(c.db), StorageError) << c.db;
  }
}

TEST(DatabaseAddress, AShownAddressHidesItsPasswordAndNothingElse) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"postgresql://lawh:s3cret@127.0.0.1:5432/lawh", "postgresql://lawh:***@127.0.0.1:5432/lawh"},
      {"postgresql://lawh@127.0.0.1/lawh", "postgresql://lawh@127.0.0.1/lawh"},
      {"/var/lib/lawh/lawh.db", "/var/lib/lawh/lawh.db"},
  };
  for (const auto& [db, shown] : cases) EXPECT_EQ(shownDatabase(db), shown) << db;
}

}  // namespace
}  // namespace lawh::server
