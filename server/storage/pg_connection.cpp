/*
 * A thin layer over libpq that turns its results into values and its failures into exceptions.
 * Callers wrap parameters with the pg... functions and pass them to exec(), or run plain SQL with
 * execScript(). Both send their result through checked(), so a PgResult that reaches a caller
 * belongs to a successful command. Its accessors then convert libpq's text values.
 */
#include "server/storage/pg_connection.h"

namespace lawh::server {
namespace {

std::string field(const PGresult* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

// The result is wrapped before anything can throw. libpq returns a null result when it is out of
// memory or could not send the command; the message then comes from the connection, and the
// SQLSTATE and constraint name stay empty.
PgResult checked(PGresult* raw, PGconn* connection) {
  PgResult result(raw);
  ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
  std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(connection);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  throw PgError(message, raw ? field(raw, PG_DIAG_SQLSTATE) : "",
                raw ? field(raw, PG_DIAG_CONSTRAINT_NAME) : "");
}

}  // namespace

PgValue pgText(std::string text) {
  return PgValue{std::move(text), false, false};
}

PgValue pgInt(std::int64_t number) {
  return PgValue{std::to_string(number), false, false};
}

PgValue pgBytes(std::string bytes) {
  return PgValue{std::move(bytes), true, false};
}

// An empty text is stored as SQL NULL, unlike with pgText(), which keeps it as an empty string.
PgValue pgTextOrNull(std::string text) {
  bool null = text.empty();
  return PgValue{std::move(text), false, null};
}

std::string PgResult::text(int row, int column) const {
  return std::string(PQgetvalue(result_.get(), row, column),
                     static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}

// A NULL column reads as an empty string, on which stoll throws, so call this only for columns
// that hold a number.
std::int64_t PgResult::int64(int row, int column) const {
  return std::stoll(PQgetvalue(result_.get(), row, column));
}

// PQcmdTuples gives an empty string for commands that affect no rows by nature, such as CREATE
// TABLE; these count as 0.
long long PgResult::changed() const {
  const char* count = PQcmdTuples(result_.get());
  return count && *count ? std::stoll(count) : 0;
}

PgConnection::PgConnection(const std::string& uri) : connection_(PQconnectdb(uri.c_str()), PQfinish) {
  if (!connection_) throw StorageError("out of memory opening a PostgreSQL connection");
  // A failed connection still yields an object, which holds the error message; only a lack of
  // memory gives null.
  if (PQstatus(connection_.get()) != CONNECTION_OK) {
    std::string message = PQerrorMessage(connection_.get());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw StorageError("cannot connect to PostgreSQL: " + message);
  }
  // Notices (such as what a DROP ... CASCADE took with it) are for a person at psql, not for the
  // server's standard error.
  PQsetNoticeProcessor(
      connection_.get(), [](void*, const char*) {}, nullptr);
}

PgResult PgConnection::exec(const std::string& sql, const std::vector<PgValue>& values) {
  std::vector<const char*> data;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const auto& v : values) {
    // The pointers borrow from values, which must stay unchanged until PQexecParams returns. A
    // null pointer is how libpq takes SQL NULL.
    data.push_back(v.null ? nullptr : v.bytes.c_str());
    lengths.push_back(static_cast<int>(v.bytes.size()));
    formats.push_back(v.binary ? 1 : 0);
  }
  // Parameter types are left to the server to infer. Results are requested as text, which int64()
  // relies on when it parses digits.
  PGresult* raw = PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               data.data(), lengths.data(), formats.data(), /*resultFormat=*/0);
  return checked(raw, connection_.get());
}

// PQexec accepts several statements separated by semicolons, which PQexecParams does not, but it
// takes no parameters. The script stops at the first failing statement, and that error is thrown.
void PgConnection::execScript(const std::string& sql) {
  checked(PQexec(connection_.get(), sql.c_str()), connection_.get());
}

}  // namespace lawh::server
