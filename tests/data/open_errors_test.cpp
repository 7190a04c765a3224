// Opening a book that cannot be used is a Connection error with a clear message,
// never a crash and never a new empty book in its place.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "data/connection.h"
#include "data/postgres_connection.h"
#include "support/scratch_database.h"

namespace qj::data {
namespace {

namespace fs = std::filesystem;

DbError openError(const std::string& location, OpenMode mode = OpenMode::ExistingOnly) {
  try {
    auto conn = OpenConnection(location, mode);
    // Some damage shows only when the data is read.
    conn->query("SELECT * FROM Book");
  } catch (const DbError& error) {
    return error;
  }
  ADD_FAILURE() << location << " opened and read without error";
  return DbError(DbErrorKind::Other, "");
}

class SqliteOpenTest : public ::testing::Test {
 protected:
  SqliteOpenTest() : db_(Engine::Sqlite) {}

  [[nodiscard]] std::string path(const std::string& name) const { return db_.folder() + "/" + name; }
  // A real book with enough rows to span many pages, closed again.
  std::string makeBook(const std::string& name) {
    const std::string file = path(name);
    auto conn = OpenConnection(file, OpenMode::CreateIfMissing);
    conn->executeScript("CREATE TABLE Book (ID INTEGER PRIMARY KEY, NAME TEXT)");
    Transaction tx(*conn);
    for (int i = 0; i < 2000; ++i)
      conn->execute("INSERT INTO Book (ID, NAME) VALUES (:id, :name)",
                    {{"id", i}, {"name", "凭证摘要第" + std::to_string(i) + "行，用来填满若干页"}});
    tx.commit();
    return file;
  }

  test::ScratchDatabase db_;
};

TEST_F(SqliteOpenTest, MissingFileWithExistingOnlyIsRefusedAndNotCreated) {
  const std::string file = path("missing.sqlite");
  const DbError error = openError(file);
  EXPECT_EQ(error.kind(), DbErrorKind::Connection);
  EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  EXPECT_FALSE(fs::exists(file));
  // CreateIfMissing makes a new, empty book.
  auto conn = OpenConnection(file, OpenMode::CreateIfMissing);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(conn->tableExists("Book"));
}

TEST_F(SqliteOpenTest, TextFileIsNotABook) {
  const std::string file = path("notes.sqlite");
  {
    std::ofstream out(file);
    for (int i = 0; i < 200; ++i) out << "这不是数据库 line " << i << " xq9#@!\n";
  }
  const auto size = fs::file_size(file);
  const DbError error = openError(file);
  EXPECT_EQ(error.kind(), DbErrorKind::Connection) << error.what();
  EXPECT_EQ(fs::file_size(file), size) << "the file was changed";
  EXPECT_EQ(openError(file, OpenMode::CreateIfMissing).kind(), DbErrorKind::Connection);
}

TEST_F(SqliteOpenTest, TruncatedBookIsRefused) {
  const std::string file = makeBook("cut.sqlite");
  const auto full = fs::file_size(file);
  ASSERT_GT(full, 16384U);
  for (std::uintmax_t keep : {full / 2, std::uintmax_t{4096}, std::uintmax_t{60}}) {
    fs::resize_file(file, keep);
    EXPECT_EQ(openError(file).kind(), DbErrorKind::Connection) << "kept " << keep << " bytes";
  }
}

TEST_F(SqliteOpenTest, OverwrittenPagesAreRefused) {
  const std::string file = makeBook("scrambled.sqlite");
  {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(4096);
    for (int i = 0; i < 16384; ++i) io.put(static_cast<char>((i * 131 + 7) % 251));
  }
  EXPECT_EQ(openError(file).kind(), DbErrorKind::Connection);

  const std::string header = makeBook("header.sqlite");
  {
    std::fstream io(header, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(0);
    io << "SQLite format 2";
  }
  EXPECT_EQ(openError(header).kind(), DbErrorKind::Connection);
}

// ---- the server ----

struct ServerAddress {
  std::string host;
  std::string port;
  std::string database;
};

// Host, port and database of QJ_TEST_PG_URI ("postgresql://user@host:port/db?...").
std::optional<ServerAddress> testServer() {
  const char* uri = std::getenv("QJ_TEST_PG_URI");
  if (!uri || !*uri) return std::nullopt;
  std::string rest(uri);
  rest = rest.substr(rest.find("://") + 3);
  const std::size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  std::string database = slash == std::string::npos ? "" : rest.substr(slash + 1);
  database = database.substr(0, database.find('?'));
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  ServerAddress address{authority, "5432", database};
  if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
    address.host = authority.substr(0, colon);
    address.port = authority.substr(colon + 1);
  }
  return address;
}

// A local port on which nothing listens: the system hands out a free one, which we release.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return 1;  // nothing listens on port 1 either
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

class ServerOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto address = testServer();
    if (!address) GTEST_SKIP() << "QJ_TEST_PG_URI is not set";
    server_ = *address;
  }
  [[nodiscard]] std::string uri(const std::string& user, const std::string& database) const {
    return "postgresql://" + user + "@" + server_.host + ":" + server_.port + "/" + database;
  }

  ServerAddress server_;
};

TEST_F(ServerOpenTest, NoServerOnThePortIsAConnectionError) {
  const std::string location =
      "postgresql://qj@127.0.0.1:" + std::to_string(freePort()) + "/" + server_.database + "?connect_timeout=5";
  const DbError error = openError(location);
  EXPECT_EQ(error.kind(), DbErrorKind::Connection);
  EXPECT_NE(std::string(error.what()).find("无法连接数据库服务器"), std::string::npos) << error.what();
}

TEST_F(ServerOpenTest, WrongPasswordIsRefusedAndNeverShown) {
  const DbError error = openError(uri("qj_pw:not-the-secret", server_.database));
  EXPECT_EQ(error.kind(), DbErrorKind::Connection);
  const std::string message = error.what();
  EXPECT_NE(message.find("无法连接数据库服务器"), std::string::npos) << message;
  EXPECT_EQ(message.find("not-the-secret"), std::string::npos) << message;

  // The right password gets in, and the location shown keeps it hidden.
  auto conn = OpenConnection(uri("qj_pw:qj-secret", server_.database), OpenMode::ExistingOnly);
  EXPECT_EQ(conn->location().find("qj-secret"), std::string::npos) << conn->location();
  EXPECT_EQ(IntegerOf(conn->scalar("SELECT 1")), 1);
}

TEST_F(ServerOpenTest, MissingDatabaseIsAConnectionError) {
  EXPECT_EQ(openError(uri("qj", "qj_no_such_book")).kind(), DbErrorKind::Connection);
}

TEST_F(ServerOpenTest, DroppedConnectionIsAConnectionErrorAndRollbackStillSafe) {
  auto conn = OpenConnection(uri("qj", server_.database), OpenMode::ExistingOnly);
  {
    Transaction tx(*conn);
    try {
      conn->query("SELECT pg_terminate_backend(pg_backend_pid())");
    } catch (const DbError&) {
      // The server may end the session before or after answering.
    }
    try {
      conn->query("SELECT 1");
      ADD_FAILURE() << "a dropped connection still answered";
    } catch (const DbError& error) {
      EXPECT_EQ(error.kind(), DbErrorKind::Connection) << error.what();
    }
    // Leaving the scope rolls back on a dead connection without throwing.
  }
  EXPECT_FALSE(conn->inTransaction());
}

TEST(UriWithoutPassword, RemovesEveryFormOfPassword) {
  EXPECT_EQ(UriWithoutPassword("postgresql://qj:secret@db.example:5432/book"), "postgresql://qj@db.example:5432/book");
  EXPECT_EQ(UriWithoutPassword("postgresql://qj:p%40ss@host/book?sslmode=disable"),
            "postgresql://qj@host/book?sslmode=disable");
  EXPECT_EQ(UriWithoutPassword("postgres://host/book?user=qj&password=secret&connect_timeout=5"),
            "postgres://host/book?user=qj&connect_timeout=5");
  EXPECT_EQ(UriWithoutPassword("postgresql://127.0.0.1:54329/qj_test"), "postgresql://127.0.0.1:54329/qj_test");
}

}  // namespace
}  // namespace qj::data
