// One libpq connection to PostgreSQL and the results of its statements. Every statement goes with
// its values as parameters ($1, $2 ...), never spliced into the SQL text.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/storage/storage.h"

namespace lawh::server {

// A failure reported by PostgreSQL, with its SQLSTATE code ("40001" serialization failure ...) and,
// for a broken constraint, the constraint's name.
struct PgError : StorageError {
  PgError(const std::string& message, std::string state, std::string constraint_name)
      : StorageError(message), sqlstate(std::move(state)), constraint(std::move(constraint_name)) {}
  std::string sqlstate;
  std::string constraint;
  // True when running the transaction again may succeed (serialization failure, deadlock).
  bool retryable() const { return sqlstate == "40001" || sqlstate == "40P01"; }
};

// A statement's value: text, or raw bytes sent as binary (bytea); null when absent.
struct PgValue {
  std::string bytes;
  bool binary = false;
  bool null = false;
};
PgValue pgText(std::string text);
PgValue pgInt(std::int64_t number);
PgValue pgBytes(std::string bytes);
PgValue pgTextOrNull(std::string text);  // empty text goes in as NULL

class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, PQclear) {}
  int rows() const { return PQntuples(result_.get()); }
  std::string text(int row, int column) const;
  std::int64_t int64(int row, int column) const;
  // Rows an INSERT, UPDATE or DELETE changed.
  long long changed() const;

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> result_;
};

class PgConnection {
 public:
  // Throws StorageError when the server cannot be reached or refuses the connection.
  explicit PgConnection(const std::string& uri);
  PgResult exec(const std::string& sql, const std::vector<PgValue>& values = {});
  // A statement of several commands, without values (schema migrations).
  void execScript(const std::string& sql);
  // True when the connection was lost; the pool then opens it again.
  bool broken() const { return PQstatus(connection_.get()) != CONNECTION_OK; }
  void reset() { PQreset(connection_.get()); }
  // Ends a failed transaction; a lost connection has none left to end.
  void rollback() noexcept { PQclear(PQexec(connection_.get(), "ROLLBACK")); }

 private:
  std::unique_ptr<PGconn, void (*)(PGconn*)> connection_;
};

}  // namespace lawh::server
