// Fixture of the game database tests.
#include "GameDbFixture.h"

#include "Classes/Loader/TKSingletons.h"
#include "Classes/Social/TKGameDBManager.h"
#include "virtual_goods/VGUtil.h"

// Runs a test against a database file in the stores folder and reads or writes that file through
// SQLite directly. Setup and teardown both clear the static store path, so no value left there
// passes from one test to the next. A number query goes through the row query, and exec and the
// row query open and close a connection of their own, so callers hold no handle between calls.
void GameDbFixture::SetUp() {
  UtilTestFixture::SetUp();
  useFileHelper();
  VGUtil::sStorePath_.clear();
}

void GameDbFixture::TearDown() {
  TKSingletons::resetForTests();
  VGUtil::sStorePath_.clear();
  UtilTestFixture::TearDown();
}

std::string GameDbFixture::dbPath() const { return VGUtil::getStoresPath() + "gamedb.sqlite"; }

void GameDbFixture::exec(const std::string& sql) const {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<std::string> GameDbFixture::queryRows(const std::string& sql) const {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  // Read-only mode makes a missing file an error instead of creating it. SQLite can hand out a
  // handle even when opening fails, so the failure path closes it too.
  if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << dbPath();
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql;
    sqlite3_close(db);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      // Columns are joined by a bar: the values 3 and SQL NULL give "3|NULL".
      row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

int64_t GameDbFixture::queryInt(const std::string& sql) const {
  std::vector<std::string> rows = queryRows(sql);
  // No row, which includes a failed query, gives -1.
  return rows.empty() ? -1 : std::stoll(rows.front());
}

int GameDbFixture::openStatements(sqlite3* db) {
  int open = 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s != nullptr; s = sqlite3_next_stmt(db, s)) ++open;
  return open;
}
