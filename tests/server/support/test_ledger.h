// An attempt ledger over a fresh test database (an SQLite file, or a PostgreSQL schema when the suite
// runs on PostgreSQL), on a clock that moves only when told to; and, for the tests of several
// instances, a second storage and ledger over the same database.
#pragma once

#include <memory>
#include <string>

#include "server/security/attempt_ledger.h"
#include "server/storage/open_storage.h"
#include "support/step_clock.h"
#include "support/temp_folder.h"
#include "support/test_database.h"

namespace lawh::server::testing {

struct TestLedger {
  TempFolder folder;
  TestDatabase database{folder.file("lawh.db")};
  std::unique_ptr<Storage> storage = openStorage(database.address(), true);
  StepClock clock;
  AttemptLedger ledger{*storage, clock.clock()};
  std::unique_ptr<Storage> other_storage = openStorage(database.address(), false);
  AttemptLedger other_instance{*other_storage, clock.clock()};

  // Rows of the counts table, ended or not, read from outside the server.
  long long storedCounts() const;
};

}  // namespace lawh::server::testing
