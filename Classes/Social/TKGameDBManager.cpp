// TKGameDBManager: the file's schema and upgrades, and the generic row operations over fresh
// connections.
#include "TKGameDBManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "TKSocialManagerTwo.h"
#include "virtual_goods/VGUtil.h"

namespace {

KWSharedSlot<TKGameDBManager> sShared;

const char* const kFileName = "gamedb";
const char* const kFileExtension = ".sqlite";
// A damaged file ends up as gamedb.sqlite.bad beside the original. A single such copy is kept.
const char* const kDamagedSuffix = ".bad";
// Read-write on an existing file, never creating one.
const int kOpenExisting = SQLITE_OPEN_READWRITE;
// Another connection's statement (a fetch still being stepped) may hold the file for a moment.
const int kBusyTimeoutMillis = 250;

const char* const kReadConstant = "SELECT value FROM social_constants WHERE constant = ?";
// The first write of a name inserts a row, and later writes change that row's value. ON CONFLICT
// needs a unique column, which the primary key on constant in social_constants provides; without
// it the statement would not prepare.
const char* const kWriteConstant =
    "INSERT INTO social_constants (constant, value) VALUES (?, ?) "
    "ON CONFLICT(constant) DO UPDATE SET value = excluded.value";

// Two statements in one text. The insert is ignored when the row exists, and the update then
// brings new and old rows to the same state: although inserted with relation -1, the row ends with
// -2.
const char* const kFanPageRow =
    "INSERT OR IGNORE INTO social_linked_users (cid, user_name, facebook_id, user_level, relation, social_id, "
    "updated_time) VALUES(0,'Fan Page','10000',0,-1,100000000,0);UPDATE social_linked_users SET updated_time = 0, "
    "user_level = 0, relation = -2 WHERE social_id = 100000000";
// Works like the row above with the relations the other way round: inserted with -2, it ends with
// -1.
const char* const kConnectRow =
    "INSERT OR IGNORE INTO social_linked_users (cid, user_name, facebook_id, user_level, relation, social_id, "
    "updated_time) VALUES(1,'Connect','10000',0,-2,1000000001,0);UPDATE social_linked_users SET updated_time = 0, "
    "user_level = 0, relation = -1 WHERE social_id = 1000000001";

}  // namespace

// The creation sequence in order; an upgrade runs a stretch of it. A null text is the fixed rows.
enum TKGameDBManager::SchemaStep : int {
  // The values are indexes into kSchema, so both lists must keep the same order and length. A step
  // added to one must be added at the same place in the other.
  kStepNotificationTable,
  kStepVersion1,
  kStepMessagesTable,
  kStepSentTimeTable,
  kStepVersion2,
  kStepLinkedUsersTable,
  kStepFixedRows,
  kStepConstantsTable,
  kStepVersion3,
  kStepVersion4,
};

namespace {
// The tables are created without IF NOT EXISTS. Running a create step on a file that already has
// the table fails with an error status, and the following steps still run.
const char* const kSchema[] = {
    "CREATE TABLE [local_notification] (id text,date_ integer,noti_msg text,waiting_time integer,current_time_ "
    "integer,operation_time integer,noti_id integer UNIQUE,op_type integer)",
    "PRAGMA user_version = 1",
    "CREATE TABLE [social_messages] (msg_id integer NOT NULL PRIMARY KEY,sender_id varchar NOT NULL DEFAULT "
    "\"\",receiver_id varchar NOT NULL DEFAULT \"\",msg_text text NOT NULL DEFAULT \"Default MsG\",is_read boolean "
    "NOT NULL DEFAULT 0,msg_time timestamp)",
    "CREATE TABLE [social_msg_sent_time] (user_id varchar NOT NULL PRIMARY KEY UNIQUE,last_msg_time timestamp NOT "
    "NULL)",
    "PRAGMA user_version = 2",
    "CREATE TABLE [social_linked_users] (cid varchar NOT NULL,user_name varchar NOT NULL,facebook_id "
    "varchar,user_level smallint NOT NULL,relation smallint NOT NULL DEFAULT 0,social_id integer PRIMARY "
    "KEY,updated_time timestamp,is_needy boolean NOT NULL DEFAULT 0)",
    nullptr,
    "CREATE TABLE [social_constants] (constant varchar PRIMARY KEY,value integer NOT NULL DEFAULT 0)",
    "PRAGMA user_version = 3",
    "PRAGMA user_version = 4",
};
}  // namespace

TKGameDBManager* TKGameDBManager::sharedInstance() {
  return sShared.get([] { return new TKGameDBManager(); });
}

void TKGameDBManager::purgeSharedInstance() { sShared.purge(); }

TKGameDBManager::TKGameDBManager() : m_path(VGUtil::getStoresPath() + kFileName + kFileExtension) {}

// ---- opening, creation and upgrades ----

void TKGameDBManager::populateGameDB() {
  // This has to happen before other operations: their connections open an existing file and don't
  // create one, so without this step they would fail to open.
  if (KWFileUtil::doFileExist(m_path)) {
    handleDbVersion();
  } else {
    createDbIfNotExits(m_path);
  }
}

void TKGameDBManager::createDbIfNotExits(const std::string&) { createSchemaOfDb(); }

void TKGameDBManager::createSchemaOfDb() {
  KWRef<KWSqliteDbManager> connection =
      KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::createAndOpenDbConnection(m_path, m_status));
  if (!connection) return;
  connection->setBusyTimeout(kBusyTimeoutMillis);
  // Runs the whole sequence, so a new file ends at version 4 and handleDbVersion leaves it alone.
  // The version steps in between mark progress: creation broken off after version 2 is picked up
  // by case 2 on the next populateGameDB.
  runSchemaSteps(connection.get(), kStepNotificationTable, kStepVersion4);
}

void TKGameDBManager::handleDbVersion() {
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(getGameDbConnection());
  if (!connection) return;
  int version = 0;
  bool notADatabase = false;
  if (!readVersion(connection.get(), &version, &notADatabase)) {
    // The connection is released before the file is moved or deleted, so that no open handle
    // remains on the old file.
    connection.reset();
    if (notADatabase) replaceDamagedFile();
    return;
  }
  // The cases don't fall through; each one runs its own stretch. Files at version 0 or 1 stop at
  // version 3, and the next populateGameDB call takes case 3, purges the linked users and moves
  // them to 4.
  switch (version) {
    case 0:
      runSchemaSteps(connection.get(), kStepNotificationTable, kStepVersion3);
      break;
    case 1:
      runSchemaSteps(connection.get(), kStepMessagesTable, kStepVersion3);
      break;
    case 2:
      runSchemaSteps(connection.get(), kStepLinkedUsersTable, kStepConstantsTable);
      // Placed between the constants table, which it writes to, and the version 3 mark. If the
      // upgrade breaks off before the mark, the next run is still at version 2 and seeds again.
      seedMessagesTimeStamp();
      runSchemaSteps(connection.get(), kStepVersion3, kStepVersion3);
      purgeLinkedUsers(connection.get());
      break;
    case 3:
      purgeLinkedUsers(connection.get());
      break;
    // Version 4 and anything higher is left untouched.
    default:
      break;
  }
}

void TKGameDBManager::defaultFriendsAndBots(KWSqliteDbManager* connection) {
  runSchemaStatement(connection, kFanPageRow);
  runSchemaStatement(connection, kConnectRow);
}

void TKGameDBManager::runSchemaSteps(KWSqliteDbManager* connection, int first, int last) {
  // Both ends are included, so passing the same step twice runs exactly that one step, as case 2
  // does for the version 3 mark.
  for (int step = first; step <= last; ++step) {
    if (kSchema[step] == nullptr) {
      defaultFriendsAndBots(connection);
    } else {
      runSchemaStatement(connection, kSchema[step]);
    }
  }
}

// Each statement runs whatever the previous did; its outcome is the last status.
void TKGameDBManager::runSchemaStatement(KWSqliteDbManager* connection, const std::string& sql) {
  connection->executeInsertQuery(sql, m_status);
}

// Asking the message manager for the name makes it, before the row exists: its first poll then
// asks from 0 and what the user state has seen is stored read.
void TKGameDBManager::seedMessagesTimeStamp() {
  const std::string name = TKSocialMessageManager::sharedInstance()->getSocialMsgTsConstantName();
  TKGameState* state = TKGameState::existingGameState();
  TKUserState* userState = state ? state->getUserStats() : nullptr;
  // Without a user state the stored time is 0. The write goes over a connection of its own, not
  // the one running the upgrade.
  updateConstantInDb(name, userState ? userState->getSocialtMsgTS() : 0);
}

// The linked users are fetched anew from the server once; version 4 records that it happened.
void TKGameDBManager::purgeLinkedUsers(KWSqliteDbManager* connection) {
  // If the deletion fails, the version stays at 3, and the next populateGameDB tries the purge
  // again.
  if (!TKSocialManagerTwo::getSharedInstance()->deleteAllSocialUsers()) return;
  runSchemaStatement(connection, kSchema[kStepVersion4]);
}

bool TKGameDBManager::readVersion(KWSqliteDbManager* connection, int* version, bool* notADatabase) {
  // SQLite doesn't read the file's content when opening it, so a file that is no database shows
  // itself at this first read, not at the open.
  sqlite3_stmt* statement = connection->execSelectQuery("PRAGMA user_version");
  int step = SQLITE_DONE;
  if (statement != nullptr) {
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) *version = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  // Success needs both a prepared statement and a read that ran to its end. The initial
  // SQLITE_DONE alone proves nothing when the statement could not be prepared.
  if (statement != nullptr && step == SQLITE_DONE) return true;
  // Just two codes mark the file as damaged. Other failures, such as a file still locked after the
  // 250 ms wait, return false without the mark, so a healthy file is not replaced.
  const int code = sqlite3_errcode(connection->getDbHandle());
  *notADatabase = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
  m_status.code = kKWSqliteStatusSQLError;
  m_status.message = sqlite3_errmsg(connection->getDbHandle());
  return false;
}

// The linked users come back with the next full list and the messages with a poll from 0, so a
// damaged file is set aside rather than left to fail every feature for good.
void TKGameDBManager::replaceDamagedFile() {
  const std::string aside = m_path + kDamagedSuffix;
  KWLog::log("\n LOG: the game database is damaged (%s); it is moved aside and created anew", m_status.message.c_str());
  // An older copy is removed first to free the name for the move.
  KWFileUtil::deleteFileAtPath(aside);
  // A journal left behind would be taken for the new file's, since SQLite finds it by name, and
  // old pages could be rolled back into the new database.
  KWFileUtil::deleteFileAtPath(m_path + "-journal");
  // If the move fails the file is deleted, because the creation that follows would otherwise run
  // against the damaged file.
  if (!KWFileUtil::moveFile(m_path, aside)) KWFileUtil::deleteFileAtPath(m_path);
  createSchemaOfDb();
}

// ---- connections and statements ----

KWSqliteDbManager* TKGameDBManager::openConnection(KWSqliteStatus& status) {
  // The flags make a missing file an error instead of silently creating an empty database without
  // tables. The caller owns the connection and must release it.
  KWSqliteDbManager* connection = KWSqliteDbManager::getNewInstance(m_path, kOpenExisting, status);
  if (connection != nullptr) connection->setBusyTimeout(kBusyTimeoutMillis);
  return connection;
}

KWSqliteDbManager* TKGameDBManager::getGameDbConnection() { return openConnection(m_status); }

bool TKGameDBManager::run(KWSqliteDbManager* connection, const std::string& sql, const Params& values,
                          KWSqliteStatus& status) {
  // Lets the W variants be called with the result of a failed open: they report the open failure
  // instead of using a null connection.
  if (connection == nullptr) {
    status.code = kKWSqliteStatusOpenFailed;
    return false;
  }
  if (values.empty()) return connection->executeInsertQuery(sql, status);
  return connection->executeInsertQuery(sql, values, status);
}

bool TKGameDBManager::runOnOwnConnection(const std::string& sql, const Params& values, KWSqliteStatus& status) {
  // The connection lives for this one statement and is released on return. If the open fails,
  // openConnection has been handed the same status to report into.
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(openConnection(status));
  if (!connection) return false;
  return run(connection.get(), sql, values, status);
}

bool TKGameDBManager::insertData(const std::string& sql, const Params& values) {
  KWLog::log("\n LOG: insertData");
  // The outcome goes to m_status, where it can be read afterwards. updateData and deletetData use
  // a local status instead, so after them the return value is the sole report.
  return runOnOwnConnection(sql, values, m_status);
}

bool TKGameDBManager::insertDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values) {
  KWLog::log("\n LOG: insertDataW");
  return run(connection, sql, values, m_status);
}

bool TKGameDBManager::updateData(const std::string& sql, const Params& values) {
  KWLog::log("\n LOG: updateData");
  // Logs the text with its placeholders; the bound values don't appear.
  KWLog::log("\n LOG: %s", sql.c_str());
  KWSqliteStatus status;
  return runOnOwnConnection(sql, values, status);
}

bool TKGameDBManager::updateDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values) {
  KWLog::log("\n LOG: updateDataW");
  return run(connection, sql, values, m_status);
}

bool TKGameDBManager::deletetData(const std::string& sql, const Params& values) {
  KWSqliteStatus status;
  return runOnOwnConnection(sql, values, status);
}

bool TKGameDBManager::deleteDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values) {
  return run(connection, sql, values, m_status);
}

// ---- selects ----

sqlite3_stmt* TKGameDBManager::prepareSelect(KWSqliteDbManager* connection, const std::string& select,
                                             const Params& values) {
  sqlite3_stmt* statement = connection->execSelectQuery(select, values);
  if (statement == nullptr) {
    // Records the failure for the caller, with the message taken from the connection. A statement
    // returned from here must be finalised by whoever receives it.
    m_status.code = kKWSqliteStatusSelectStopped;
    m_status.message = connection->getStatus().message;
  }
  return statement;
}

// Takes the result of the caller's last sqlite3_step: anything but SQLITE_DONE means the rows read
// so far may be incomplete. It finalises the statement, which the caller must not use afterwards.
bool TKGameDBManager::finishFetch(KWSqliteDbManager* connection, sqlite3_stmt* statement, int lastStep) {
  if (lastStep != SQLITE_DONE) {
    m_status.code = kKWSqliteStatusSQLError;
    // Copied before the finalise, because the text belongs to SQLite and a later call on the
    // connection may overwrite it.
    m_status.message = sqlite3_errmsg(connection->getDbHandle());
    KWLog::log("\n LOG: a game database read stopped: %s", m_status.message.c_str());
  }
  sqlite3_finalize(statement);
  return m_status.isOK();
}

bool TKGameDBManager::isDataExist(KWSqliteDbManager* connection, const std::string& select, const Params& values) {
  if (connection == nullptr) return false;
  sqlite3_stmt* statement = prepareSelect(connection, select, values);
  if (statement == nullptr) return false;
  // One step is enough to know whether a row exists. A failing step gives false, just as an empty
  // result does.
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

sqlite3_stmt* TKGameDBManager::fectchData(const std::string& select, const Params& values) {
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(getGameDbConnection());
  if (!connection) return nullptr;
  // Releasing the connection defers the close until the statement is finalised.
  return prepareSelect(connection.get(), select, values);
}

// ---- named integers ----

int64_t TKGameDBManager::getValueOfConstantFormDb(const std::string& name) {
  sqlite3_stmt* statement = fectchData(kReadConstant, {name});
  // 0 stands for a failed read as well as for a name that was never stored; callers can't tell the
  // two apart.
  if (statement == nullptr) return 0;
  int64_t value = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return value;
}

void TKGameDBManager::updateConstantInDb(const std::string& name, uint64_t value) {
  KWLog::log("\n LOG: updateData updateConstantInDb");
  // SQLite integers are signed 64-bit, hence the cast. Values up to 9223372036854775807 come back
  // unchanged from getValueOfConstantFormDb, while larger ones come back negative. The result of
  // the write is not passed on.
  updateData(kWriteConstant, {name, static_cast<long long>(value)});
}
