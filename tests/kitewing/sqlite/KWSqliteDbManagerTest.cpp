// The SQLite wrapper: open, execute, bound writes, selects and the nested select template.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <type_traits>

#include "tests/support/CatalogueBuilder.h"
#include "tests/support/TempFolder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "SqliteTestRows.h"
#include "platform/os/os.h"

using farmtest::CatalogueBuilder;
using sqlitetest::readRows;

namespace {

// Drives KWSqliteDbManager against real database files in a temporary folder made for each test.
// Most tests seed a file through openWith, call the manager and check the resulting code, either
// in the status they pass in or in the one the manager keeps itself. Rows built by the select
// template report into the global readRows() list, so SetUp empties it and a test that selects
// twice has to clear it in between. openStatements asks SQLite itself whether a call left a
// prepared statement behind on the connection.
class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::captureLog(false);
    readRows().clear();
  }
  void TearDown() override { os::testing::reset(); }

  // Joins folder and name with no separator, so the folder path is expected to end with one.
  std::string file(const std::string& name) const { return m_folder + name; }

  // A read-write connection to a database made from the given SQL.
  KWRef<KWSqliteDbManager> openWith(const std::string& sql) {
    {
      // The inner block ends the builder's lifetime before the manager opens the same file.
      CatalogueBuilder builder(file("t.sqlite"));
      builder.sql(sql);
    }
    KWSqliteStatus status;
    KWRef<KWSqliteDbManager> db = KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::createAndOpenDbConnection(file("t.sqlite"), status));
    // An ASSERT macro needs a function returning void, so a failed open is only recorded here and
    // the caller still receives whatever reference came back.
    EXPECT_EQ(status.code, kKWSqliteStatusOK);
    return db;
  }

  static int openStatements(KWSqliteDbManager* db) {
    int count = 0;
    // A null second argument asks for the first statement on the connection, and null comes back
    // after the last, so this counts statements prepared but not yet finalized.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db->getDbHandle(), nullptr); s; s = sqlite3_next_stmt(db->getDbHandle(), s))
      ++count;
    return count;
  }

  // Runs the select template with a status that starts as success; the status it ends with.
  template <class Row>
  static KWSqliteStatus selectRows(KWSqliteDbManager* db, const std::string& sql, void* context = nullptr) {
    KWSqliteStatus status;
    // Set by hand because the template can leave the caller's status untouched, for example when a
    // row throws, and the checks need a known starting value.
    status.code = kKWSqliteStatusOK;
    db->execSelectQuery<Row>(sql, status, context, nullptr);
    return status;
  }

  // A select that fails with SQLite's error, its text holding messagePart, and leaves no
  // statement open.
  template <class Row>
  static void expectSelectFails(KWSqliteDbManager* db, const std::string& sql, const char* messagePart) {
    KWSqliteStatus status = selectRows<Row>(db, sql);
    EXPECT_EQ(status.code, kKWSqliteStatusSQLError) << sql;
    EXPECT_NE(status.message.find(messagePart), std::string::npos) << status.message;
    // Nested selects run on the same connection, so a count of zero covers their statements as
    // well as the outer one.
    EXPECT_EQ(openStatements(db), 0) << sql;
  }

  testsupport::TempFolder m_tempFolder;
  // Initialised from m_tempFolder, so it must stay declared after it: members are constructed in
  // declaration order.
  const std::string m_folder = m_tempFolder.path();
};

TEST_F(SqliteTest, CreateAndOpenMakesAnEmptyDatabase) {
  KWSqliteStatus status;
  KWRef<KWSqliteDbManager> db = KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::createAndOpenDbConnection(file("new.sqlite"), status));
  ASSERT_TRUE(db);
  EXPECT_EQ(status.code, kKWSqliteStatusOK);
  EXPECT_TRUE(std::filesystem::exists(file("new.sqlite")));
  EXPECT_EQ(db->getPath(), file("new.sqlite"));
}

TEST_F(SqliteTest, OpenThatSQLiteRefusesGivesCode4AndNoManager) {
  KWSqliteStatus status;
  // SQLite creates a missing database file but not the folders leading to it, so this open is
  // refused.
  EXPECT_EQ(KWSqliteDbManager::createAndOpenDbConnection(file("no/such/folder/x.sqlite"), status), nullptr);
  EXPECT_EQ(status.code, kKWSqliteStatusOpenFailed);
}

TEST_F(SqliteTest, GetNewInstanceOfAMissingFileGivesCode3AndCreatesNothing) {
  KWSqliteStatus status;
  // A missing file has its own code, distinct from the one for an open that SQLite refuses, so
  // callers can tell the two apart.
  EXPECT_EQ(KWSqliteDbManager::getNewInstance(file("missing.sqlite"), SQLITE_OPEN_READONLY, status), nullptr);
  EXPECT_EQ(status.code, kKWSqliteStatusFileMissing);
  EXPECT_FALSE(std::filesystem::exists(file("missing.sqlite")));
}

TEST_F(SqliteTest, ExecuteQueryCodes) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER);");
  // A null messagePart means the text is not checked for that case.
  struct Case {
    const char* sql;
    int32_t code;
    const char* messagePart;
  } cases[] = {
      {"", kKWSqliteStatusEmptyQuery, nullptr},
      {"INSERT INTO nowhere VALUES (1)", kKWSqliteStatusSQLError, "no such table: nowhere"},
      {"INSERT INTO t VALUES (1)", kKWSqliteStatusOK, nullptr},
      {"THIS IS NOT SQL", kKWSqliteStatusSQLError, "syntax error"},
  };
  for (const Case& c : cases) {
    // A fresh status for each case, because a success does not clear the text of an earlier
    // failure and a shared one could carry it into the next check.
    KWSqliteStatus status;
    bool ok = db->executeInsertQuery(c.sql, status);
    EXPECT_EQ(status.code, c.code) << c.sql;
    // The return value and the status must agree: true goes with the OK code and false with the
    // others.
    EXPECT_EQ(ok, c.code == kKWSqliteStatusOK) << c.sql;
    if (c.messagePart) {
      EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << status.message;
    }
  }
}

TEST_F(SqliteTest, SuccessAfterAFailureKeepsTheEarlierText) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER);");
  KWSqliteStatus status;
  EXPECT_FALSE(db->executeUpdateQuery("UPDATE nowhere SET a = 1", status));
  EXPECT_TRUE(db->executeCreateQuery("CREATE TABLE u (b TEXT)", status));
  EXPECT_EQ(status.code, kKWSqliteStatusOK);
  // Only the code tells success from failure. The message may be left over from an earlier call
  // that used the same status, so it must not be used as the test for an error.
  EXPECT_NE(status.message.find("no such table"), std::string::npos);
}

TEST_F(SqliteTest, PlainSelectPrepareResults) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER);");
  // This overload takes no status, so its outcome is read from the manager's own getStatus().
  EXPECT_EQ(db->execSelectQuery(""), nullptr);
  EXPECT_EQ(db->getStatus().code, kKWSqliteStatusEmptyQuery);
  EXPECT_EQ(db->execSelectQuery("select a from nowhere"), nullptr);
  EXPECT_EQ(db->getStatus().code, kKWSqliteStatusSQLError);
  EXPECT_NE(db->getStatus().message.find("no such table"), std::string::npos);
  sqlite3_stmt* statement = db->execSelectQuery("select a from t");
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(db->getStatus().code, kKWSqliteStatusOK);
  // The statement returned by this overload belongs to the caller, who has to finalize it.
  sqlite3_finalize(statement);
}

TEST_F(SqliteTest, ColumnReadersGiveDefaultsOnlyForNullText) {
  KWRef<KWSqliteDbManager> db = openWith(
      "CREATE TABLE t (s TEXT, i INTEGER, d REAL, l INTEGER);"
      "INSERT INTO t VALUES (NULL, NULL, NULL, NULL);"
      "INSERT INTO t VALUES ('x', 7, 2.5, 9000000000);");
  sqlite3_stmt* statement = db->execSelectQuery("select s, i, d, l from t");
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The string reader can tell NULL from text and honours the default. The numeric readers below
  // pass on SQLite's conversion of NULL, which is 0, so their defaults of 42 and 4.2 do not
  // appear. Code that must tell NULL from 0 has to ask isNullColumn first.
  EXPECT_EQ(KWSqliteDbObject::getStringVal(statement, 0, "dflt"), "dflt");
  EXPECT_TRUE(KWSqliteDbObject::isNullColumn(statement, 0));
  EXPECT_EQ(KWSqliteDbObject::getIntVal(statement, 1, 42), 0);
  EXPECT_EQ(KWSqliteDbObject::getDoubleVal(statement, 2, 4.2), 0.0);
  EXPECT_EQ(KWSqliteDbObject::getInt64(statement, 3, 42), 0);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(KWSqliteDbObject::getStringVal(statement, 0, "dflt"), "x");
  EXPECT_FALSE(KWSqliteDbObject::isNullColumn(statement, 1));
  EXPECT_EQ(KWSqliteDbObject::getIntVal(statement, 1, 42), 7);
  EXPECT_EQ(KWSqliteDbObject::getDoubleVal(statement, 2, 0), 2.5);
  // 9000000000 is above the 32-bit maximum of 2147483647, so this value shows that getInt64 does
  // not narrow.
  EXPECT_EQ(KWSqliteDbObject::getInt64(statement, 3, 0), 9000000000LL);
  sqlite3_finalize(statement);
}

TEST_F(SqliteTest, DoesTableExistsBindsTheName) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER); CREATE VIEW v AS SELECT a FROM t;");
  KWSqliteStatus status;
  EXPECT_TRUE(db->doesTableExists("t", status));
  EXPECT_EQ(status.code, kKWSqliteStatusOK);
  EXPECT_FALSE(db->doesTableExists("v", status));  // a view is not a table
  // Pasted into the query text, this name would end the string and make the condition true. Bound
  // as a value, it is just a name that no table has, so the answer is false with an OK status.
  EXPECT_FALSE(db->doesTableExists("x' OR '1'='1", status));
  EXPECT_EQ(status.code, kKWSqliteStatusOK);
  EXPECT_EQ(openStatements(db.get()), 0);
}

TEST_F(SqliteTest, SchemaCheckPreparesWithoutRunning) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER, b TEXT);");
  KWSqliteStatus status;
  EXPECT_TRUE(db->isSchemaValid("select a, b from t", status));
  // Preparing a statement already resolves its table and column names, so the unknown column c is
  // found without stepping through a row. The statement from the valid check must be finalized
  // too, which the count at the end confirms.
  EXPECT_FALSE(db->isSchemaValid("select a, c from t", status));
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_NE(status.message.find("no such column: c"), std::string::npos);
  EXPECT_EQ(openStatements(db.get()), 0);
}

TEST_F(SqliteTest, TransactionsCommitAndRollBack) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (a INTEGER);");
  KWSqliteStatus status;
  db->transactionStart();
  db->executeInsertQuery("INSERT INTO t VALUES (1)", status);
  // Undoes the insert of 1, so of the two inserts only the 2 committed by transactionEnd is left
  // for the select.
  db->transactionRollback();
  db->transactionStart();
  db->executeInsertQuery("INSERT INTO t VALUES (2)", status);
  db->transactionEnd();
  EXPECT_EQ(db->getStatus().code, kKWSqliteStatusOK);
  // NamedRow reads column 0 as id and column 1 as name, so the constant 'n' fills the second
  // column that t lacks.
  selectRows<sqlitetest::NamedRow>(db.get(), "select a, 'n' from t");
  ASSERT_EQ(readRows().size(), 1u);
  EXPECT_EQ(readRows()[0].id, 2);
}

// ---- bound writes ----

TEST_F(SqliteTest, BoundValuesAreStoredVerbatimNeverRunAsSQL) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (id INTEGER, name TEXT, score REAL, note TEXT);");
  // Spliced into the statement text, the quote and bracket would close the INSERT and let the DROP
  // run. As a bound value it must come back character for character.
  const std::string hostile = "x'); DROP TABLE t; --";
  KWSqliteStatus status;
  ASSERT_TRUE(db->executeInsertQuery("INSERT INTO t VALUES (?, ?, ?, ?)", {1, hostile, 2.5, nullptr}, status))
      << status.message;
  // The values may mix kinds: here a 64-bit integer for id and a plain int for the REAL column
  // score.
  ASSERT_TRUE(db->executeInsertQuery("INSERT INTO t VALUES (?, ?, ?, ?)", {2LL, "plain", 1, "n"}, status));
  ASSERT_TRUE(db->executeUpdateQuery("UPDATE t SET name = ? WHERE id = ?", {"renamed", 2}, status));
  // The condition matches no row, yet the call returns true: a delete that removes nothing is a
  // success. Both rows are still there for the select below.
  ASSERT_TRUE(db->executeDeleteQuery("DELETE FROM t WHERE name = ?", {"nobody' OR '1'='1"}, status));

  KWSqliteStatus selectStatus;
  selectStatus.code = kKWSqliteStatusOK;
  db->execSelectQuery<sqlitetest::NamedRow>("select id, name from t order by id", selectStatus, nullptr, nullptr);
  ASSERT_EQ(readRows().size(), 2u);
  EXPECT_EQ(readRows()[0].name, hostile);
  EXPECT_EQ(readRows()[1].name, "renamed");

  ASSERT_TRUE(db->executeDeleteQuery("DELETE FROM t WHERE id = ?", {1}, status));
  // The list already holds the two rows of the first select. Without this the size check would see
  // three entries instead of one.
  readRows().clear();
  db->execSelectQuery<sqlitetest::NamedRow>("select id, note from t", selectStatus, nullptr, nullptr);
  ASSERT_EQ(readRows().size(), 1u);
  EXPECT_EQ(readRows()[0].id, 2);
}

TEST_F(SqliteTest, BoundWriteFailures) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT NOT NULL);");
  // The value count must match the placeholders exactly, since SQLite would otherwise treat an
  // unbound one as NULL. A second statement is refused because preparing compiles just the first
  // and hands back the rest as an unused tail, so the DELETE would be silently dropped.
  struct Case {
    const char* what;
    std::string sql;
    std::vector<KWSqliteParam> values;
    int32_t code;
    const char* messagePart;
  } cases[] = {
      {"empty text", "", {}, kKWSqliteStatusEmptyQuery, nullptr},
      {"too few values", "INSERT INTO t VALUES (?, ?)", {1}, kKWSqliteStatusSQLError, "number of bound values"},
      {"too many values", "INSERT INTO t VALUES (?, ?)", {1, "a", "b"}, kKWSqliteStatusSQLError, "number of bound"},
      {"second statement", "INSERT INTO t VALUES (?, 'a'); DELETE FROM t", {1}, kKWSqliteStatusSQLError,
       "single statement"},
      {"constraint", "INSERT INTO t VALUES (?, ?)", {1, nullptr}, kKWSqliteStatusSQLError, "NOT NULL"},
      {"bad SQL", "INSERT INTO nowhere VALUES (?)", {1}, kKWSqliteStatusSQLError, "no such table"},
  };
  for (const Case& c : cases) {
    KWSqliteStatus status;
    EXPECT_FALSE(db->executeInsertQuery(c.sql, c.values, status)) << c.what;
    EXPECT_EQ(status.code, c.code) << c.what;
    if (c.messagePart) {
      EXPECT_NE(status.message.find(c.messagePart), std::string::npos) << c.what << ": " << status.message;
    }
  }
  KWSqliteStatus status;
  // A comment after the semicolon is not a second statement, so it is allowed. The insert also
  // proves that the failed cases stored nothing: had "too many values" or "second statement"
  // written its row, id 1 would now break the primary key.
  EXPECT_TRUE(db->executeInsertQuery("INSERT INTO t VALUES (?, ?); -- trailing comment", {1, "a"}, status))
      << status.message;
  EXPECT_EQ(openStatements(db.get()), 0);
}

// ---- the select template ----

TEST_F(SqliteTest, TemplateBuildsOneObjectPerRowWithTheContext) {
  KWRef<KWSqliteDbManager> db = openWith(
      "CREATE TABLE t (_id INTEGER, _name TEXT);"
      "INSERT INTO t VALUES (1, 'a'); INSERT INTO t VALUES (2, NULL);");
  int context = 0;
  EXPECT_EQ(selectRows<sqlitetest::NamedRow>(db.get(), "select _id, _name from t order by _id", &context).code,
            kKWSqliteStatusOK);
  ASSERT_EQ(readRows().size(), 2u);
  EXPECT_EQ(readRows()[0].name, "a");
  EXPECT_EQ(readRows()[1].name, "<null>");
  // The template hands the context pointer to populate unchanged, so the row sees the address of
  // the caller's own variable.
  EXPECT_EQ(readRows()[1].context, &context);
  EXPECT_EQ(sqlitetest::NamedRow::alive(), 0);  // rows filed nowhere go with the template's reference
  EXPECT_EQ(openStatements(db.get()), 0);
  EXPECT_TRUE(os::testing::logContains("\n DEBUG: Query is select _id, _name from t order by _id"));
}

TEST_F(SqliteTest, TemplateOverNoRowsMakesNothing) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (_id INTEGER, _name TEXT);");
  EXPECT_EQ(selectRows<sqlitetest::NamedRow>(db.get(), "select _id, _name from t").code, kKWSqliteStatusOK);
  EXPECT_TRUE(readRows().empty());
  EXPECT_EQ(openStatements(db.get()), 0);
}

TEST_F(SqliteTest, TemplateOverABadTextStopsAndTheNextOperationRecovers) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (_id INTEGER, _name TEXT);");
  struct Case {
    const char* sql;
    int32_t callerCode;
  } cases[] = {{"select _id, _name from nowhere", kKWSqliteStatusSQLError}, {"", kKWSqliteStatusEmptyQuery}};
  // Two statuses are involved. The caller's receives the actual reason, while the manager's own
  // says only that the select was stopped.
  for (const Case& c : cases) {
    EXPECT_EQ(selectRows<sqlitetest::NamedRow>(db.get(), c.sql).code, c.callerCode) << c.sql;
    EXPECT_EQ(db->getStatus().code, kKWSqliteStatusSelectStopped) << c.sql;
    EXPECT_TRUE(readRows().empty());
  }
  KWSqliteStatus status;
  // The stopped state is not sticky: the next operation runs normally and puts OK in its place.
  EXPECT_TRUE(db->executeInsertQuery("INSERT INTO t VALUES (1, 'a')", status));
  EXPECT_EQ(db->getStatus().code, kKWSqliteStatusOK);
}

TEST_F(SqliteTest, TemplateOverOnlyACommentSucceedsWithoutRows) {
  KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE t (_id INTEGER);");
  // Text holding only a comment is not empty, so it passes the empty query check. SQLite prepares
  // it without error but yields no statement, and the template must treat that as a select with no
  // rows.
  KWSqliteStatus status = selectRows<sqlitetest::NamedRow>(db.get(), "  -- nothing");
  EXPECT_EQ(status.code, kKWSqliteStatusOK);
  EXPECT_TRUE(readRows().empty());

  // Within a nested read that already failed, such a select never turns the failure into success.
  status.code = kKWSqliteStatusSQLError;
  status.message = "no such table: child1";
  db->execSelectQuery<sqlitetest::NamedRow>("  -- nothing", status, nullptr, nullptr);
  EXPECT_EQ(status.code, kKWSqliteStatusSQLError);
  EXPECT_EQ(status.message, "no such table: child1");
}

// A step that fails part-way through the rows (here a value SQLite cannot compute, as a damaged
// file would) fails the select: the result is never taken for a shorter table.
TEST_F(SqliteTest, StepErrorMidwayFailsTheSelect) {
  KWRef<KWSqliteDbManager> db = openWith(
      "CREATE TABLE t (_id INTEGER, v INTEGER);"
      "INSERT INTO t VALUES (1, 5); INSERT INTO t VALUES (2, 6);"
      "INSERT INTO t VALUES (3, -9223372036854775808); INSERT INTO t VALUES (4, 7);");
  // abs() of -9223372036854775808 does not fit in 64 bits, so stepping to the third row fails.
  expectSelectFails<sqlitetest::NamedRow>(db.get(), "select _id, abs(v) from t", "integer overflow");
  // Rows 1 and 2 were populated before the error and are not undone, and row 4 is not reached. A
  // caller that files rows as they arrive therefore has to check the status before relying on
  // them.
  EXPECT_EQ(readRows().size(), 2u);
}

TEST_F(SqliteTest, NestedSelectFailingInTheFirstRowKeepsReadingTheRest) {
  KWRef<KWSqliteDbManager> db = openWith(
      "CREATE TABLE parents (_id INTEGER);"
      "INSERT INTO parents VALUES (1); INSERT INTO parents VALUES (2); INSERT INTO parents VALUES (3);"
      // child1 is missing
      "CREATE TABLE child2 (_id INTEGER, _name TEXT); INSERT INTO child2 VALUES (21, 'b1');"
      "INSERT INTO child2 VALUES (22, 'b2');"
      "CREATE TABLE child3 (_id INTEGER, _name TEXT); INSERT INTO child3 VALUES (31, 'c1');");
  expectSelectFails<sqlitetest::ParentRow>(db.get(), "select _id from parents order by _id", "no such table: child1");
  std::vector<int> ids;
  for (const auto& row : readRows()) ids.push_back(row.id);
  // Parent 1 is recorded and its child1 select fails. The outer loop goes on with parent 2 and its
  // children 21 and 22, then parent 3 and child 31. The later nested selects succeed on the same
  // status without wiping the error from child1, which is what the outer caller finally sees.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 21, 22, 3, 31}));
}

TEST_F(SqliteTest, NestedStepErrorReachesTheOuterCaller) {
  KWRef<KWSqliteDbManager> db = openWith(
      "CREATE TABLE parents (_id INTEGER); INSERT INTO parents VALUES (1); INSERT INTO parents VALUES (2);"
      "CREATE VIEW child1 AS SELECT 11 AS _id, abs(-9223372036854775808) AS _name;"
      "CREATE TABLE child2 (_id INTEGER, _name TEXT); INSERT INTO child2 VALUES (21, 'b');");
  // The child1 view exists, so its select gets past the table lookup and fails while computing
  // abs().
  expectSelectFails<sqlitetest::ParentRow>(db.get(), "select _id from parents order by _id", "integer overflow");
  // The three entries are parent 1, parent 2 and child 21. Row 11 of child1 is absent because the
  // step that would have produced it failed before populate was called.
  ASSERT_EQ(readRows().size(), 3u);
  EXPECT_EQ(readRows()[2].id, 21);
}

TEST_F(SqliteTest, ExceptionOfAnyTypeWhileReadingStopsTheTemplate) {
  // The pointer argument is always null and is not dereferenced; it only carries the row type into
  // the generic lambda, where decltype recovers it.
  auto expectStopped = [&](auto* rowKind, const char* what) {
    SCOPED_TRACE(what);
    // Both calls use the same t.sqlite in this test's folder, so the SQL has to cope with a table
    // that is already there.
    KWRef<KWSqliteDbManager> db = openWith("CREATE TABLE IF NOT EXISTS t (_id INTEGER); INSERT INTO t VALUES (1);");
    using Row = std::remove_pointer_t<decltype(rowKind)>;
    KWSqliteStatus status = selectRows<Row>(db.get(), "select _id from t");
    EXPECT_EQ(db->getStatus().code, kKWSqliteStatusSelectStopped);
    EXPECT_EQ(status.code, kKWSqliteStatusOK);  // the caller's status keeps what it held
    // The exception must not skip the clean-up: the statement has to be finalized although
    // populate never returned.
    EXPECT_EQ(openStatements(db.get()), 0);
  };
  expectStopped(static_cast<sqlitetest::ThrowingRow*>(nullptr), "std::exception");
  // This row throws an int, which a handler for std::exception would not catch, so the template
  // needs a catch-all.
  expectStopped(static_cast<sqlitetest::ThrowingAnythingRow*>(nullptr), "a value of another type");
}

}  // namespace
