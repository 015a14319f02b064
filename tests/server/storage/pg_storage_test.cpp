// PostgreSQL storage on a real server (scripts/with_postgres.sh starts one); skipped when the suite
// runs on SQLite alone. Each test has a schema of its own.
#include "server/storage/pg_storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/storage/pg_migrations.h"
#include "support/test_database.h"

namespace lawh::server::testing {
namespace {

class PgStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!database.postgres()) GTEST_SKIP() << "LAWH_TEST_POSTGRES is not set";
  }
  long long count(const std::string& sql) {
    PgConnection c(database.address());
    return c.exec(sql).int64(0, 0);
  }

  TestDatabase database{""};
};

std::vector<ContentItem> catalogue() {
  std::vector<ContentItem> items;
  for (int i = 0; i < 28; ++i) items.push_back({11 + i, ContentKind::letter, i, "t", "s", "n"});
  return items;
}

TEST_F(PgStorageTest, InstancesStartingTogetherOnAnEmptyDatabaseMigrateAndSeedOnce) {
  std::atomic<int> failed{0};
  std::vector<std::thread> instances;
  for (int i = 0; i < 6; ++i)
    instances.emplace_back([&] {
      try {
        PgStorage storage(database.address(), 1);
        storage.seedContent(catalogue());
      } catch (const StorageError&) {
        ++failed;
      }
    });
  for (auto& t : instances) t.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM schema_migrations"), static_cast<long long>(pgMigrations().size()));
  EXPECT_EQ(count("SELECT count(*) FROM content"), 28);
}

TEST_F(PgStorageTest, AFirstVersionDatabaseIsUpgradedAndItsTokensStartTheirLifetime) {
  {
    PgConnection c(database.address());
    c.execScript(pgMigrations()[0].sql);
    c.execScript(
        "CREATE TABLE schema_migrations(version INTEGER PRIMARY KEY, applied_at TIMESTAMPTZ NOT NULL DEFAULT "
        "now()); INSERT INTO schema_migrations(version) VALUES(1);"
        "INSERT INTO users(id, kind, email, created_at) VALUES(7, 'parent', 'old@gmail.com', 't');"
        "INSERT INTO tokens(hash, user_id, created_at) VALUES('\\x0102', 7, 't')");
  }
  PgStorage storage(database.address(), 1);
  EXPECT_EQ(count("SELECT max(version) FROM schema_migrations"), pgMigrations().back().version);
  EXPECT_GT(count("SELECT used_at FROM tokens"), 1700000000) << "Unix seconds of the upgrade";
  EXPECT_EQ(storage.accountForToken(std::string("\x01\x02", 2)), 7);
}

struct RefusedDatabase {
  const char* what;
  const char* setup;
};

TEST_F(PgStorageTest, ADatabaseOfAnotherProgramOrOfANewerServerIsRefused) {
  const std::vector<RefusedDatabase> cases = {
      {"another program's tables", "CREATE TABLE orders(id INTEGER)"},
      {"a newer schema",
       "CREATE TABLE schema_migrations(version INTEGER PRIMARY KEY, applied_at TIMESTAMPTZ NOT NULL DEFAULT "
       "now()); INSERT INTO schema_migrations(version) VALUES(99)"},
  };
  for (const auto& c : cases) {
    TestDatabase fresh("");
    PgConnection(fresh.address()).execScript(c.setup);
    EXPECT_THROW(PgStorage(fresh.address(), 1), StorageError) << c.what;
  }
}

TEST_F(PgStorageTest, TwoInstancesShareAccountsAndKeepTheChildLimitBetweenThem) {
  PgStorage one(database.address(), 4);
  PgStorage two(database.address(), 4);
  Account parent;
  parent.email = "Shared.Parent@gmail.com";
  KidData kid;
  kid.name = "سارة";
  Id account = 0;
  ASSERT_EQ(one.createAccount(parent, kid, "now", &account), CreateAccountResult::created);
  EXPECT_EQ(two.createAccount(parent, kid, "now", nullptr), CreateAccountResult::email_taken);
  auto found = two.accountByEmail("shared.parent@GMAIL.com");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, account);

  std::atomic<int> added{0};
  std::vector<std::thread> adders;
  for (int i = 0; i < 8; ++i)
    adders.emplace_back([&, i] {
      Storage& storage = i % 2 ? static_cast<Storage&>(one) : two;
      if (storage.addKid(account, kid, 3, "now", nullptr) == AddKidResult::added) ++added;
    });
  for (auto& t : adders) t.join();
  EXPECT_EQ(added.load(), 2);
  ASSERT_EQ(one.kids(account).size(), 3u);
  EXPECT_EQ(one.kids(account)[0].data.name, "سارة");
}

TEST_F(PgStorageTest, SecretHashesKeepEveryByteTokensLiveFromTheirLastUseAndAResetCodeWorksOnce) {
  PgStorage storage(database.address(), 2);
  Id account = 0;
  Account parent;
  parent.email = "bytes@gmail.com";
  ASSERT_EQ(storage.createAccount(parent, KidData{}, "now", &account), CreateAccountResult::created);
  const std::string hash("\x00\xff\x01'\"\\;--", 10);
  storage.addToken(hash, account, "now", 1000);
  EXPECT_EQ(storage.accountForToken(hash), account);
  EXPECT_EQ(storage.useToken(hash, 1050, 100), account);
  EXPECT_EQ(storage.useToken(hash, 1149, 100), account) << "the use at 1050 renewed it";
  storage.addToken(hash + "x", account, "now", 1000);
  EXPECT_FALSE(storage.useToken(hash + "x", 1100, 100)) << "unused for its whole lifetime";
  EXPECT_FALSE(storage.accountForToken(hash + "x")) << "and deleted";
  EXPECT_FALSE(storage.accountForToken(hash.substr(0, 9)));
  storage.setActivationCode(account, hash, "now");
  EXPECT_EQ(storage.activationCode(account), hash);
  storage.setResetCode(account, hash, 100);
  EXPECT_FALSE(storage.resetPassword(hash.substr(1), "new", 50));
  EXPECT_TRUE(storage.resetPassword(hash, "new", 50));
  EXPECT_FALSE(storage.resetPassword(hash, "newer", 50)) << "used once";
  EXPECT_FALSE(storage.accountForToken(hash)) << "a new password ends the sign-ins";
  EXPECT_EQ(storage.account(account)->password_hash, "new");
}

}  // namespace
}  // namespace lawh::server::testing
