// The server engine: a PostgreSQL database shared by several machines.
#pragma once

#include <map>
#include <string>

#include "data/connection.h"

struct pg_conn;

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
  void executeScript(std::string_view sql) override;
  bool tableExists(std::string_view table) override;

 private:
  std::string shownUri_;  // without the password
  pg_conn* conn_ = nullptr;
  std::map<std::string, std::string, std::less<>> prepared_;  // SQL text -> statement name
};

}  // namespace qj::data
