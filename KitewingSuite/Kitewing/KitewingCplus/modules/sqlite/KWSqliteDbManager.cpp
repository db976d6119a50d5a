// The connection: open and close, whole-statement and bound execution, selects and table lookup.
#include "KWSqliteDbManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"

namespace {
// Wraps one SQLite connection and keeps its latest result in m_status, which most operations copy
// into the caller's status. Whole statements run through executeQuery, and writes with values
// through prepareBound and executeBound. Selects either return a prepared statement that the
// caller must finalise, or run in the header's row template, which closes its loop with
// finishSelect and stops early once noteDamage has marked the file. Since m_status is shared by
// all of them, read it before the next call on the same connection.
const int kReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;  // 6
const char* const kTableLookup = "select name from sqlite_master where type = 'table' and name = ?";
}  // namespace

KWSqliteDbManager::KWSqliteDbManager(const std::string& path, int flags) : m_path(path) {
  int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
  m_status.code = rc == SQLITE_OK ? kKWSqliteStatusOK : kKWSqliteStatusOpenFailed;
  if (rc != SQLITE_OK) KWLog::log("\n LOG: opening the database %s failed (%d)", m_path.c_str(), rc);
}

// SQLite may leave a handle behind after a failed open; it is closed here as well.
KWSqliteDbManager::~KWSqliteDbManager() {
  if (m_db != nullptr) sqlite3_close_v2(m_db);
}

KWSqliteDbManager* KWSqliteDbManager::open(const std::string& path, int flags, KWSqliteStatus& status) {
  // The guard holds the new manager, so after a failed open the return destroys it and its
  // destructor closes any handle left. Only success passes the reference on to the caller through
  // release().
  KWRef<KWSqliteDbManager> manager = KWRef<KWSqliteDbManager>::adopt(new KWSqliteDbManager(path, flags));
  status = manager->m_status;
  return status.isOK() ? manager.release() : nullptr;
}

KWSqliteDbManager* KWSqliteDbManager::createAndOpenDbConnection(const std::string& path, KWSqliteStatus& status) {
  return open(path, kReadWriteCreate, status);
}

KWSqliteDbManager* KWSqliteDbManager::getNewInstance(const std::string& path, int flags, KWSqliteStatus& status) {
  // Testing first gives a missing file its own code, and keeps SQLITE_OPEN_CREATE in the flags
  // from making a new file in its place.
  if (!KWFileUtil::doFileExist(path)) {
    status.code = kKWSqliteStatusFileMissing;
    return nullptr;
  }
  return open(path, flags, status);
}

// SQLite keeps only the message of the connection's latest call, so this must run before any other
// call on m_db that could replace it.
void KWSqliteDbManager::setSQLError() { setSQLError(sqlite3_errmsg(m_db)); }

void KWSqliteDbManager::setSQLError(const std::string& message) {
  m_status.code = kKWSqliteStatusSQLError;
  m_status.message = message;
}

// The pointer is taken by reference and set to null, so a second call on the same variable does
// nothing.
void KWSqliteDbManager::finalizeStatement(sqlite3_stmt*& statement) {
  if (statement != nullptr) sqlite3_finalize(statement);
  statement = nullptr;
}

// ---- whole statements ----

void KWSqliteDbManager::executeQuery(const std::string& sql) {
  if (sql.empty()) {
    m_status.code = kKWSqliteStatusEmptyQuery;
    return;
  }
  // sqlite3_exec runs all statements in the text in order and stops at the first failure. Outside
  // a transaction, the ones before it keep their effect.
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    setSQLError();
    KWLog::log("\n LOG: statement failed: %s", m_status.message.c_str());
    return;
  }
  // Only the code is reset. The message of an earlier failure stays, so read it only together with
  // kKWSqliteStatusSQLError.
  m_status.code = kKWSqliteStatusOK;
}

bool KWSqliteDbManager::executeInsertQuery(const std::string& sql, KWSqliteStatus& status) {
  executeQuery(sql);
  status = m_status;
  return status.isOK();
}

bool KWSqliteDbManager::executeCreateQuery(const std::string& sql, KWSqliteStatus& status) {
  return executeInsertQuery(sql, status);
}

bool KWSqliteDbManager::executeUpdateQuery(const std::string& sql, KWSqliteStatus& status) {
  return executeInsertQuery(sql, status);
}

void KWSqliteDbManager::executeDeleteQuery(const std::string& sql, KWSqliteStatus& status) {
  executeInsertQuery(sql, status);
}

void KWSqliteDbManager::setBusyTimeout(int milliseconds) { sqlite3_busy_timeout(m_db, milliseconds); }

// The three transaction calls return nothing; check getStatus() straight after each one to learn
// whether it worked.
void KWSqliteDbManager::transactionStart() { executeQuery("BEGIN"); }
void KWSqliteDbManager::transactionEnd() { executeQuery("COMMIT"); }
void KWSqliteDbManager::transactionRollback() { executeQuery("ROLLBACK"); }

// ---- bound writes ----

bool KWSqliteDbManager::executeInsertQuery(const std::string& sql, const std::vector<KWSqliteParam>& values,
                                           KWSqliteStatus& status) {
  executeBound(sql, values);
  status = m_status;
  return status.isOK();
}

bool KWSqliteDbManager::executeUpdateQuery(const std::string& sql, const std::vector<KWSqliteParam>& values,
                                           KWSqliteStatus& status) {
  return executeInsertQuery(sql, values, status);
}

bool KWSqliteDbManager::executeDeleteQuery(const std::string& sql, const std::vector<KWSqliteParam>& values,
                                           KWSqliteStatus& status) {
  return executeInsertQuery(sql, values, status);
}

// Prepares exactly one statement and binds every value; the statement or null.
sqlite3_stmt* KWSqliteDbManager::prepareBound(const std::string& sql, const std::vector<KWSqliteParam>& values) {
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sql.empty()) {
    m_status.code = kKWSqliteStatusEmptyQuery;
    return nullptr;
  }
  if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK) {
    setSQLError();
    return nullptr;
  }
  // Text holding only white space or a comment prepares without error but yields no statement, so
  // it counts as an empty query.
  if (statement == nullptr) {
    m_status.code = kKWSqliteStatusEmptyQuery;
    return nullptr;
  }
  // A second statement after the first would silently not run.
  sqlite3_stmt* rest = nullptr;
  if (tail != nullptr && *tail != '\0') {
    // Preparing the tail, instead of just looking for characters, lets harmless endings through:
    // "delete from t; -- done" passes, while "delete from t; select 1" is refused. A tail that
    // does not compile is refused too.
    int rc = sqlite3_prepare_v2(m_db, tail, -1, &rest, nullptr);
    bool more = rc != SQLITE_OK || rest != nullptr;
    finalizeStatement(rest);
    if (more) {
      finalizeStatement(statement);
      setSQLError("a statement with bound values must be a single statement");
      return nullptr;
    }
  }
  // SQLite reads an unbound parameter as NULL, so too few values would otherwise run with wrong
  // data. "a = ? and b = ?" needs exactly two values.
  if (sqlite3_bind_parameter_count(statement) != static_cast<int>(values.size())) {
    finalizeStatement(statement);
    setSQLError("the number of bound values does not match the statement's parameters");
    return nullptr;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
    if (values[i].bind(statement, static_cast<int>(i) + 1) != SQLITE_OK) {
      setSQLError();
      finalizeStatement(statement);
      return nullptr;
    }
  }
  m_status.code = kKWSqliteStatusOK;
  return statement;
}

// Runs one bound statement to its end and finalises it.
bool KWSqliteDbManager::executeBound(const std::string& sql, const std::vector<KWSqliteParam>& values) {
  sqlite3_stmt* statement = prepareBound(sql, values);
  if (statement == nullptr) return false;
  int step;
  // Any rows are discarded; stepping goes on because the statement is complete only at
  // SQLITE_DONE.
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (step != SQLITE_DONE) {
    setSQLError();
    finalizeStatement(statement);
    KWLog::log("\n LOG: statement failed: %s", m_status.message.c_str());
    return false;
  }
  finalizeStatement(statement);
  m_status.code = kKWSqliteStatusOK;
  return true;
}

// ---- selects ----

sqlite3_stmt* KWSqliteDbManager::execSelectQuery(const std::string& sql) {
  if (sql.empty()) {
    m_status.code = kKWSqliteStatusEmptyQuery;
    return nullptr;
  }
  sqlite3_stmt* statement = nullptr;
  // Only the first statement of the text is prepared. White space alone gives a null statement
  // with an OK code, so null by itself does not mean failure here.
  if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    setSQLError();
    // Preparing can read the schema from the file, so damage may already show here; the mark makes
    // the enclosing row loops stop.
    noteDamage(sqlite3_errcode(m_db));
    KWLog::log("\n LOG: select failed to prepare: %s", m_status.message.c_str());
    finalizeStatement(statement);
    return nullptr;
  }
  m_status.code = kKWSqliteStatusOK;
  return statement;
}

sqlite3_stmt* KWSqliteDbManager::execSelectQuery(const std::string& sql, const std::vector<KWSqliteParam>& values) {
  sqlite3_stmt* statement = prepareBound(sql, values);
  if (statement == nullptr) KWLog::log("\n LOG: bound select failed to prepare: %s", m_status.message.c_str());
  return statement;
}

// A step result other than the end of the rows (a corrupt or locked file) fails the select, so a
// damaged store is never read as a shorter one. The first failure of a nested read is kept.
void KWSqliteDbManager::finishSelect(sqlite3_stmt*& statement, int lastStep, KWSqliteStatus& status) {
  if (lastStep != SQLITE_DONE) {
    setSQLError();
    noteDamage(lastStep);
    KWLog::log("\n LOG: select stopped while reading rows: %s", m_status.message.c_str());
    if (status.isOK()) status = m_status;
    finalizeStatement(statement);
    return;
  }
  // The rows ended normally, so a failure in status came from a nested select or from populate,
  // and it is left for the caller to see.
  if (!status.isOK()) {
    finalizeStatement(statement);
    return;
  }
  // Nested selects write to the same m_status, so the code is set again before it is copied out.
  m_status.code = kKWSqliteStatusOK;
  finalizeStatement(statement);
  status = m_status;
}

void KWSqliteDbManager::noteDamage(int resultCode) {
  // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and
  // 266 & 0xff is 10, SQLITE_IOERR. The mark stays until the next outermost template select clears
  // it.
  const int primary = resultCode & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_IOERR || primary == SQLITE_NOTADB) m_readDamaged = true;
}

bool KWSqliteDbManager::doesTableExists(const std::string& tableName, KWSqliteStatus& status) {
  bool found = false;
  sqlite3_stmt* statement = execSelectQuery(kTableLookup);
  if (statement != nullptr) {
    // The name is bound as a value, so quotes in it cannot change the query. The comparison is
    // case-sensitive: "Items" does not find a table created as "items".
    if (sqlite3_bind_text(statement, 1, tableName.data(), static_cast<int>(tableName.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
      setSQLError();
    } else {
      int step = sqlite3_step(statement);
      found = step == SQLITE_ROW;
      // SQLITE_DONE is a normal answer meaning no such table. A false result with a failed status
      // means that the lookup itself did not work.
      if (step != SQLITE_ROW && step != SQLITE_DONE) setSQLError();
    }
    finalizeStatement(statement);
  }
  status = m_status;
  return found;
}

bool KWSqliteDbManager::isSchemaValid(const std::string& sql, KWSqliteStatus& status) {
  // The statement is prepared but never stepped, so no row is read; finalizeStatement accepts the
  // null left by a failed prepare.
  sqlite3_stmt* statement = execSelectQuery(sql);
  finalizeStatement(statement);
  status = m_status;
  return status.isOK();
}
