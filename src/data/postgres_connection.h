// The server engine: a PostgreSQL database shared by several machines.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/connection.h"
#include "data/named_parameters.h"

struct pg_conn;
struct pg_result;

namespace qj::data {

class PostgresConnection final : public Connection {
 public:
  // `uri` is a libpq connection URI ("postgresql://user:password@host:port/db?...").
  // A server that is down or refuses the login is a Connection error.
  explicit PostgresConnection(const std::string& uri);
  ~PostgresConnection() override;

  [[nodiscard]] Engine engine() const override { return Engine::Postgres; }
  [[nodiscard]] std::string location() const override { return shownUri_; }
  std::int64_t execute(std::string_view sql, const Params& params) override;
  Rows query(std::string_view sql, const Params& params) override;
  // Streams in libpq's single-row mode: the rows come from the server one at a
  // time. Rows after the reader stops are read and dropped, so the connection
  // (and its transaction) stay usable.
  void forEachRow(std::string_view sql, const Params& params, const std::function<bool(const Row&)>& visit) override;
  void insertRows(std::string_view table, std::span<const std::string_view> columns,
                  std::span<const Value> values) override;
  void executeScript(std::string_view sql) override;
  bool tableExists(std::string_view table) override;

 private:
  // Runs a statement through the prepared-statement cache; the caller owns the
  // result. With `rowByRow`, the rows go to it one result of one row at a time
  // (until it returns false) and the final result holds no rows.
  pg_result* run(std::string_view sql, const Params& params, const std::function<bool(pg_result*)>* rowByRow = nullptr);
  // The results of a statement sent in single-row mode: each row to
  // `rowByRow`, then the final result.
  pg_result* receiveRows(const std::function<bool(pg_result*)>& rowByRow);
  // Prepares `sql` on the server (its ":name" uses become $1, $2, ...) and caches it.
  struct Statement {
    std::string name;
    std::vector<NamedParameterUse> uses;
  };
  const Statement& prepare(std::string_view sql, std::vector<NamedParameterUse> uses);
  // Throws the DbError for a failed result (which it frees) or a lost connection.
  [[noreturn]] void fail(pg_result* result, std::string_view sql) const;

  std::string shownUri_;  // without the password
  pg_conn* conn_ = nullptr;
  std::map<std::string, Statement, std::less<>> prepared_;  // by SQL text
  std::uint64_t nextStatement_ = 0;
};

// The URI with any password (in the user part or as a "password=" option) removed.
std::string UriWithoutPassword(const std::string& uri);

}  // namespace qj::data
