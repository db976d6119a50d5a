// The game database: creation and upgrades by version, the fixed rows, named integers, selects,
// bound values, a damaged file and an unwritable folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "GameDbFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/os/os.h"
#include "virtual_goods/VGUtil.h"

namespace {

using Rows = std::vector<std::string>;

// The table of a version 1 file. The fixture texts build on each other, so a version 2 file runs
// this one first and then overwrites the version number.
const char* const kV1 =
    "CREATE TABLE [local_notification] (id text,date_ integer,noti_msg text,waiting_time integer,current_time_ "
    "integer,operation_time integer,noti_id integer UNIQUE,op_type integer);PRAGMA user_version = 1;";
const char* const kV2Tables =
    "CREATE TABLE [social_messages] (msg_id integer NOT NULL PRIMARY KEY,sender_id varchar NOT NULL DEFAULT "
    "\"\",receiver_id varchar NOT NULL DEFAULT \"\",msg_text text NOT NULL DEFAULT \"Default MsG\",is_read boolean "
    "NOT NULL DEFAULT 0,msg_time timestamp);CREATE TABLE [social_msg_sent_time] (user_id varchar NOT NULL PRIMARY "
    "KEY UNIQUE,last_msg_time timestamp NOT NULL);PRAGMA user_version = 2;";
// Unlike the two texts above, this one sets no version: fixture() appends the number, since
// versions 3, 4 and 5 share these tables.
const char* const kV3Tables =
    "CREATE TABLE [social_linked_users] (cid varchar NOT NULL,user_name varchar NOT NULL,facebook_id "
    "varchar,user_level smallint NOT NULL,relation smallint NOT NULL DEFAULT 0,social_id integer PRIMARY "
    "KEY,updated_time timestamp,is_needy boolean NOT NULL DEFAULT 0);"
    "CREATE TABLE [social_constants] (constant varchar PRIMARY KEY,value integer NOT NULL DEFAULT 0);"
    "INSERT INTO social_linked_users VALUES ('0','Fan Page','10000',0,-2,100000000,0,0);"
    "INSERT INTO social_linked_users VALUES ('1','Connect','10000',0,-1,1000000001,0,0);";
// A linked user of every relation code the server or the device gives.
const char* const kEveryRelation =
    "INSERT INTO social_linked_users VALUES ('u0','Bot','',1,0,10,5,0);"
    "INSERT INTO social_linked_users VALUES ('u1','Fb','f1',2,1,11,5,0);"
    "INSERT INTO social_linked_users VALUES ('u3','Followed','',3,3,13,5,1);"
    "INSERT INTO social_linked_users VALUES ('u4','Follower','',4,4,14,5,0);"
    "INSERT INTO social_linked_users VALUES ('u7','Game','',7,7,17,5,0);"
    "INSERT INTO social_linked_users VALUES ('u8','Invited','',8,8,18,5,0);"
    "INSERT INTO social_linked_users VALUES ('u502','Gone','',9,502,502,5,0);";

// One row per text, the columns joined by "|" in table order: cid, name, Facebook id, level,
// relation, social id, time, needy. The rows stand in the order of their social ids, as the
// queries sort them.
const Rows kFixedRows = {"0|Fan Page|10000|0|-2|100000000|0|0", "1|Connect|10000|0|-1|1000000001|0|0"};
// The social ids of the rows above, as text but in number order, because the column is an integer.
const Rows kEveryRelationIds = {"10", "11", "13", "14", "17", "18", "502"};

std::string fixture(int version) {
  std::string sql;
  if (version >= 1) sql += kV1;
  if (version >= 2) sql += kV2Tables;
  if (version >= 3) sql += std::string(kV3Tables) + kEveryRelation;
  if (version >= 3) sql += "PRAGMA user_version = " + std::to_string(version) + ";";
  return sql;
}

// Takes the rows by value, so the shared constant stays as it is. The new row goes last, which
// fits the sorted queries only if it sorts last: 555 comes after 502.
Rows plus(Rows rows, const std::string& more) {
  rows.push_back(more);
  return rows;
}

class GameDBManagerTest : public GameDbFixture {
 protected:
  TKGameDBManager* db() { return TKGameDBManager::sharedInstance(); }
  // Negative relations mark the two built-in rows; linkedIds() takes all the others, so together
  // they cover the whole table.
  Rows fixedRows() const {
    return queryRows("SELECT * FROM social_linked_users WHERE relation < 0 ORDER BY social_id");
  }
  Rows linkedIds() const {
    return queryRows("SELECT social_id FROM social_linked_users WHERE relation > -1 ORDER BY social_id");
  }
  Rows constants() const { return queryRows("SELECT constant, value FROM social_constants ORDER BY constant"); }
};

// What one starting file must look like after the first and the second load.
struct UpgradeCase {
  const char* name;
  int fixtureVersion;  // -1: no file
  int versionAfterOne;
  Rows linkedAfterOne;
  Rows constantsAfterOne;
  Rows linkedAfterTwo;  // a link with social id 555 is stored between the two loads
};

// One load does not always reach version 4: files at 0 and 1 stop at 3 and need a second. The step
// from 3 to 4 empties the linked users. So a link stored after the first load survives if the file
// was at 4 by then, and is lost if it was at 3: "version 1" ends without 555, "version 2" keeps
// it. A version 5 file is neither changed nor lowered.
TEST_F(GameDBManagerTest, UpgradesByVersionOverOneAndTwoLoads) {
  const UpgradeCase cases[] = {
      {"missing", -1, 4, {}, {}, {"555"}},
      {"version 0", 0, 3, {}, {}, {}},
      {"version 1", 1, 3, {}, {}, {}},
      {"version 2", 2, 4, {}, {"social_msg_ts|1234"}, {"555"}},
      {"version 3", 3, 4, {}, {}, {"555"}},
      {"version 4", 4, 4, kEveryRelationIds, {}, plus(kEveryRelationIds, "555")},
      {"version 5", 5, 5, kEveryRelationIds, {}, plus(kEveryRelationIds, "555")},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The upgrade from version 2 copies this time into the constants as social_msg_ts; the other
    // cases must leave it out.
    TKGameState::sharedGameState()->getUserStats()->setSocialMsgTS(1234);
    // All cases use the same path, so the file of the case before has to go. For "missing" nothing
    // replaces it.
    std::remove(dbPath().c_str());
    if (c.fixtureVersion == 0) exec("PRAGMA user_version = 0");
    if (c.fixtureVersion > 0) exec(fixture(c.fixtureVersion));

    db()->populateGameDB();
    EXPECT_EQ(userVersion(), c.versionAfterOne);
    EXPECT_EQ(fixedRows(), kFixedRows);
    EXPECT_EQ(linkedIds(), c.linkedAfterOne);
    EXPECT_EQ(constants(), c.constantsAfterOne);

    // Placed between the loads to show whether the second one still rewrites the table.
    exec("INSERT INTO social_linked_users VALUES ('u9','Later','',1,3,555,9,0)");
    db()->populateGameDB();
    EXPECT_EQ(userVersion(), c.fixtureVersion == 5 ? 5 : 4);
    EXPECT_EQ(fixedRows(), kFixedRows);
    EXPECT_EQ(linkedIds(), c.linkedAfterTwo);
    EXPECT_EQ(constants(), c.constantsAfterOne);
  }
}

TEST_F(GameDBManagerTest, FixedRowsRunTwiceInsertNothingAndResetTheRows) {
  db()->populateGameDB();
  // Spoils the fixed rows, relation included, so they no longer look built in. The call must find
  // them by something else and put every column back. The check below therefore reads the whole
  // table, without a filter on relation.
  exec("UPDATE social_linked_users SET updated_time = 77, user_level = 9, relation = 5");
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
  ASSERT_TRUE(connection);
  db()->defaultFriendsAndBots(connection.get());
  db()->defaultFriendsAndBots(connection.get());
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusOK);
  EXPECT_EQ(queryRows("SELECT * FROM social_linked_users ORDER BY social_id"), kFixedRows);
}

// A name never stored reads 0, the same as a stored 0. A second update replaces the value and adds
// no row. The large number does not fit in 32 bits, so it also shows that nothing on the way cuts
// it short.
TEST_F(GameDBManagerTest, NamedIntegersKeepOneRowPerName) {
  db()->populateGameDB();
  EXPECT_EQ(db()->getValueOfConstantFormDb("never_stored"), 0);
  db()->updateConstantInDb("lastLevelUpdateTs", 5);
  db()->updateConstantInDb("lastLevelUpdateTs", 4102444800123ull);  // past 2038, in milliseconds
  EXPECT_EQ(db()->getValueOfConstantFormDb("lastLevelUpdateTs"), 4102444800123);
  EXPECT_EQ(constants(), Rows{"lastLevelUpdateTs|4102444800123"});
}

TEST_F(GameDBManagerTest, BoundValuesAreStoredVerbatimAndRunNoSecondStatement) {
  db()->populateGameDB();
  // Pasted into SQL text, the quote would end the string and the rest would run as a statement. As
  // a bound value it is plain data, and it comes back unchanged.
  const std::string name = "it's; DROP TABLE social_constants; --";
  db()->updateConstantInDb(name, 7);
  EXPECT_EQ(db()->getValueOfConstantFormDb(name), 7);
  EXPECT_TRUE(db()->insertData("INSERT INTO social_msg_sent_time (user_id, last_msg_time) VALUES (?, ?)", {name, 3}));
  EXPECT_EQ(queryRows("SELECT user_id FROM social_msg_sent_time"), Rows{name});
  EXPECT_EQ(queryRows("SELECT constant FROM social_constants"), Rows{name});
  // Text with two statements is refused as a whole call, and the second one must not have run: the
  // row in social_msg_sent_time is still there.
  EXPECT_FALSE(db()->updateData("DELETE FROM social_constants WHERE constant = ?; DELETE FROM social_msg_sent_time",
                                {name}));
  EXPECT_EQ(queryRows("SELECT user_id FROM social_msg_sent_time"), Rows{name});
  EXPECT_FALSE(os::testing::logContains("DROP TABLE")) << "values never reach the log";
}

// The first half runs before any load, so there is no file. Writes report false, a read gives 0,
// and updateConstantInDb(), which returns nothing, must not create the file either.
TEST_F(GameDBManagerTest, StatusesOfTheGenericOperations) {
  EXPECT_EQ(db()->getGameDbConnection(), nullptr);
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusFileMissing);
  EXPECT_FALSE(db()->insertData("INSERT INTO social_constants VALUES ('a', 1)"));
  EXPECT_FALSE(db()->updateData("UPDATE social_constants SET value = 2"));
  EXPECT_FALSE(db()->deletetData("DELETE FROM social_constants"));
  db()->updateConstantInDb("a", 1);
  EXPECT_EQ(db()->getValueOfConstantFormDb("a"), 0);

  db()->populateGameDB();
  EXPECT_FALSE(db()->insertData("INSERT INTO no_such_table VALUES (1)"));
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusSQLError);
  EXPECT_NE(db()->getLastStatus().message.find("no_such_table"), std::string::npos);
  // Leaves an "empty query" status behind on purpose. It serves as a marker: the update and the
  // delete that follow, one failing and one succeeding, must both leave it in place.
  EXPECT_FALSE(db()->insertData(""));
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusEmptyQuery);
  // updateData and deletetData keep their outcome to themselves.
  EXPECT_FALSE(db()->updateData("UPDATE no_such_table SET a = 1"));
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusEmptyQuery);
  EXPECT_TRUE(db()->deletetData("DELETE FROM social_constants"));
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusEmptyQuery);
}

// Null means that the select could not run, be it for a missing file, an unknown table or broken
// SQL; getLastStatus() tells these apart. A select that runs and matches nothing gives an array of
// count 0, which the caller still owns and must release.
TEST_F(GameDBManagerTest, FetchesGiveNullOnAMissingFileAndEmptyWhenNothingMatches) {
  EXPECT_EQ(db()->fetchAllDataInArrayR<TKSocialModelTwo>("SELECT * FROM social_linked_users"), nullptr);
  EXPECT_EQ(db()->fectchData("SELECT * FROM social_linked_users"), nullptr);

  db()->populateGameDB();
  KWRef<KWArray> none = KWRef<KWArray>::adopt(db()->fetchAllDataInArrayR<TKSocialModelTwo>(
      "SELECT * FROM social_linked_users WHERE cid = ?", {"nobody"}));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count(), 0);
  EXPECT_EQ(db()->fetchAllDataInArrayR<TKSocialModelTwo>("SELECT * FROM no_such_table"), nullptr);
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusSelectStopped);
  EXPECT_EQ(db()->fectchData("SELECT nonsense FROM"), nullptr);
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusSelectStopped);
}

// The caller gets the statement alone, not the connection it was made on, and must still be able
// to step through every row. Finalizing it is the caller's task; the insert at the end shows that
// no lock is left behind.
TEST_F(GameDBManagerTest, FetchedStatementOutlivesItsConnection) {
  db()->populateGameDB();
  sqlite3_stmt* statement = db()->fectchData("SELECT user_name FROM social_linked_users ORDER BY social_id");
  ASSERT_NE(statement, nullptr);
  Rows names;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  EXPECT_EQ(names, (Rows{"Fan Page", "Connect"}));
  EXPECT_TRUE(db()->insertData("INSERT INTO social_constants VALUES ('after', 1)"));
}

// The connection stays open over several calls here, so a statement left unfinalized would still
// be counted on its handle. Both a hit and a miss are checked, as they end the select at different
// points.
TEST_F(GameDBManagerTest, ExistenceTestLeavesNoStatementOpen) {
  db()->populateGameDB();
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
  ASSERT_TRUE(connection);
  const char* select = "SELECT 1 FROM social_linked_users WHERE social_id = ?";
  EXPECT_TRUE(db()->isDataExist(connection.get(), select, {100000000}));
  EXPECT_EQ(openStatements(connection->getDbHandle()), 0);
  EXPECT_FALSE(db()->isDataExist(connection.get(), select, {42}));
  EXPECT_EQ(openStatements(connection->getDbHandle()), 0);
  EXPECT_FALSE(db()->isDataExist(connection.get(), "SELECT 1 FROM nowhere"));
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusSelectStopped);
  // Writes over the connection passed in. The value is then read by a call that is given no
  // connection, while this one is still open, so the row must already be committed.
  EXPECT_TRUE(db()->insertDataW(connection.get(), "INSERT INTO social_constants VALUES (?, ?)", {"w", 2}));
  EXPECT_EQ(db()->getValueOfConstantFormDb("w"), 2);
}

// The damaged file is kept byte for byte under ".bad" instead of being deleted, and the same load
// goes on to make a new database at version 4 with its fixed rows.
TEST_F(GameDBManagerTest, AFileThatIsNoDatabaseIsMovedAsideAndMadeAnew) {
  const std::string garbage(4096, 'x');
  writeFile(dbPath(), garbage);
  // Cleared so that the line searched for below must come from this load.
  os::testing::clearLog();
  db()->populateGameDB();
  EXPECT_EQ(readFile(dbPath() + ".bad"), garbage);
  EXPECT_TRUE(os::testing::logContains("game database is damaged"));
  EXPECT_EQ(userVersion(), 4);
  EXPECT_EQ(fixedRows(), kFixedRows);
}

// A plain file takes the folder's name, so no database can be opened beneath it. The load must
// give up with one log line, and later calls answer as they do without a database: false, null or
// 0.
TEST_F(GameDBManagerTest, AnUnwritableStoresFolderFailsQuietly) {
  writeFile(tempDir() + "blocked", "a file where the folder should be");
  VGUtil::sStorePath_ = tempDir() + "blocked/";
  os::testing::clearLog();
  db()->populateGameDB();
  EXPECT_EQ(db()->getLastStatus().code, kKWSqliteStatusOpenFailed);
  EXPECT_EQ(os::testing::logLines().size(), 1u) << os::testing::logText();
  EXPECT_FALSE(db()->insertData("INSERT INTO social_constants VALUES ('a', 1)"));
  EXPECT_EQ(db()->fetchAllDataInArrayR<TKSocialModelTwo>("SELECT * FROM social_linked_users"), nullptr);
  EXPECT_EQ(db()->getValueOfConstantFormDb("a"), 0);
}

}  // namespace
