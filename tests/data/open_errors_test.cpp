// Opening a book that cannot be used is a Connection error with a clear message,
// never a crash and never a new empty book in its place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

TEST(SqliteOpen, MissingFileIsRefusedAndNotCreatedUnlessAsked) {
  test::ScratchDatabase db(Engine::Sqlite);
  const std::string file = db.folder() + "/missing.sqlite";
  const DbError error = openError(file);
  EXPECT_EQ(error.kind(), DbErrorKind::Connection);
  EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
  EXPECT_FALSE(fs::exists(file));
  // CreateIfMissing makes a new, empty book.
  EXPECT_FALSE(OpenConnection(file, OpenMode::CreateIfMissing)->tableExists("Book"));
  EXPECT_TRUE(fs::exists(file));
}

TEST(SqliteOpen, ForeignOrDamagedFilesAreRefused) {
  test::ScratchDatabase db(Engine::Sqlite);
  const std::string text = db.folder() + "/notes.sqlite";
  {
    std::ofstream out(text);
    for (int i = 0; i < 200; ++i) out << "这不是数据库 line " << i << " xq9#@!\n";
  }
  const auto size = fs::file_size(text);
  EXPECT_EQ(openError(text).kind(), DbErrorKind::Connection);
  EXPECT_EQ(openError(text, OpenMode::CreateIfMissing).kind(), DbErrorKind::Connection);
  EXPECT_EQ(fs::file_size(text), size) << "the file was changed";

  // A real book with enough rows to span many pages, closed again, then copies of it damaged.
  const std::string book = db.folder() + "/book.sqlite";
  {
    auto conn = OpenConnection(book, OpenMode::CreateIfMissing);
    conn->executeScript("CREATE TABLE Book (ID INTEGER PRIMARY KEY, NAME TEXT)");
    Transaction tx(*conn);
    for (int i = 0; i < 2000; ++i)
      conn->execute("INSERT INTO Book (ID, NAME) VALUES (:id, :name)",
                    {{"id", i}, {"name", "凭证摘要第" + std::to_string(i) + "行，用来填满若干页"}});
    tx.commit();
  }
  const auto full = fs::file_size(book);
  // The book's page size, big-endian at offset 16 of the header.
  std::uintmax_t page = 0;
  {
    std::ifstream header(book, std::ios::binary);
    header.seekg(16);
    page = static_cast<std::uintmax_t>(header.get()) << 8;
    page |= static_cast<std::uintmax_t>(header.get());
  }
  ASSERT_GE(page, 512U);
  ASSERT_GT(full, 5 * page);
  // Each damage on a fresh copy of the book: cut to `keep` bytes, then `bytes` written at `at`.
  int copies = 0;
  const auto damaged = [&](std::uintmax_t keep, std::streamoff at, const std::string& bytes) {
    const std::string copy = db.folder() + "/copy" + std::to_string(++copies) + ".sqlite";
    fs::copy_file(book, copy);
    fs::resize_file(copy, keep);
    std::fstream io(copy, std::ios::in | std::ios::out | std::ios::binary);
    io.seekp(at);
    io << bytes;
    return copy;
  };
  for (std::uintmax_t keep : {full / 2, page, std::uintmax_t{60}})
    EXPECT_EQ(openError(damaged(keep, 0, "")).kind(), DbErrorKind::Connection) << "kept " << keep << " bytes";
  std::string scrambled;
  for (std::uintmax_t i = 0; i < 4 * page; ++i) scrambled.push_back(static_cast<char>((i * 131 + 7) % 251));
  // Pages 2 to 5: the first, with the header, is whole.
  EXPECT_EQ(openError(damaged(full, static_cast<std::streamoff>(page), scrambled)).kind(), DbErrorKind::Connection)
      << "pages overwritten";
  EXPECT_EQ(openError(damaged(full, 0, "SQLite format 2")).kind(), DbErrorKind::Connection) << "another header";
}

// ---- the server ----

class ServerOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.empty()) GTEST_SKIP() << "QJ_TEST_PG_URI is not set";
  }
  // The test server with further connection parameters, which override those of the URI.
  [[nodiscard]] std::string with(const std::string& parameters) const {
    return server_ + (server_.find('?') == std::string::npos ? "?" : "&") + parameters;
  }

  const std::string server_ = std::getenv("QJ_TEST_PG_URI") ? std::getenv("QJ_TEST_PG_URI") : "";
};

TEST_F(ServerOpen, NoServerWrongPasswordOrMissingDatabaseIsAConnectionErrorThatHidesThePassword) {
  for (const std::string& location :
       {with("port=1&connect_timeout=5"), with("user=qj_pw&password=not-the-secret"), with("dbname=qj_no_such_book")}) {
    const DbError error = openError(location);
    EXPECT_EQ(error.kind(), DbErrorKind::Connection) << location;
    const std::string message = error.what();
    EXPECT_NE(message.find("无法连接数据库服务器"), std::string::npos) << message;
    EXPECT_EQ(message.find("not-the-secret"), std::string::npos) << message;
  }
  // The right password gets in, and the location shown keeps it hidden.
  auto conn = OpenConnection(with("user=qj_pw&password=qj-secret"), OpenMode::ExistingOnly);
  EXPECT_EQ(conn->location().find("qj-secret"), std::string::npos) << conn->location();
  EXPECT_EQ(TextOf(conn->scalar("SELECT current_user")), "qj_pw");
}

TEST_F(ServerOpen, DroppedConnectionIsAConnectionErrorAndRollbackStillSafe) {
  auto conn = OpenConnection(server_, OpenMode::ExistingOnly);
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
