// One open SQLite connection with its execute and select operations, and the select template
// that turns every result row into a new row object (nested selects share the connection).
#pragma once

#include <sqlite3.h>

#include <exception>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KWSqliteParam.h"
#include "KWSqliteStatus.h"

class KWSqliteDbManager : public KWObject {
 public:
  // Opens or creates the file read-write. Null (and the status saying why) unless the open worked.
  static KWSqliteDbManager* createAndOpenDbConnection(const std::string& path, KWSqliteStatus& status);
  // Opens an existing file with the given SQLite open flags; code 3 and null when no file is there.
  static KWSqliteDbManager* getNewInstance(const std::string& path, int flags, KWSqliteStatus& status);

  ~KWSqliteDbManager() override;

  // Whole-statement execution, for constant statements only: nothing is bound.
  void executeQuery(const std::string& sql);
  bool executeInsertQuery(const std::string& sql, KWSqliteStatus& status);
  bool executeCreateQuery(const std::string& sql, KWSqliteStatus& status);
  bool executeUpdateQuery(const std::string& sql, KWSqliteStatus& status);
  void executeDeleteQuery(const std::string& sql, KWSqliteStatus& status);

  // One write statement whose "?" parameters take the values in order; every value that comes
  // from a player or the network goes this way. True when the status code is 1.
  bool executeInsertQuery(const std::string& sql, const std::vector<KWSqliteParam>& values, KWSqliteStatus& status);
  bool executeUpdateQuery(const std::string& sql, const std::vector<KWSqliteParam>& values, KWSqliteStatus& status);
  bool executeDeleteQuery(const std::string& sql, const std::vector<KWSqliteParam>& values, KWSqliteStatus& status);

  // Prepares a select; the caller steps and finalises the statement. Null on failure.
  sqlite3_stmt* execSelectQuery(const std::string& sql);
  // The same for one select whose "?" parameters take the values in order; null (and the status
  // saying why) when it does not prepare, is more than one statement or the values do not fit.
  sqlite3_stmt* execSelectQuery(const std::string& sql, const std::vector<KWSqliteParam>& values);

  // Builds one new T per result row and hands it to T::populate with the caller's status and the
  // two contexts. The template holds the row during populate and releases it afterwards: a row
  // that populate stores nowhere is freed, one it stores lives by the holders' references. The
  // caller passes a status holding code 1; any failure of this select or of a nested one stays in
  // it, while the remaining rows and nested selects are still read. A damaged file (a corrupt
  // page or an I/O error in any select of the read) ends the whole nested read at once with code 5.
  template <class T>
  void execSelectQuery(const std::string& sql, KWSqliteStatus& status, void* context, void* secondContext);

  bool doesTableExists(const std::string& tableName, KWSqliteStatus& status);
  // True when the text prepares, which proves that the tables and columns it names exist.
  bool isSchemaValid(const std::string& sql, KWSqliteStatus& status);

  // How long a statement waits for another connection's lock before it fails with "busy".
  void setBusyTimeout(int milliseconds);

  void transactionStart();
  void transactionEnd();
  void transactionRollback();

  const KWSqliteStatus& getStatus() const { return m_status; }
  const std::string& getPath() const { return m_path; }
  sqlite3* getDbHandle() const { return m_db; }

 private:
  KWSqliteDbManager(const std::string& path, int flags);
  static KWSqliteDbManager* open(const std::string& path, int flags, KWSqliteStatus& status);

  bool executeBound(const std::string& sql, const std::vector<KWSqliteParam>& values);
  // Prepares exactly one statement and binds the values; null with the status set otherwise.
  sqlite3_stmt* prepareBound(const std::string& sql, const std::vector<KWSqliteParam>& values);
  void setSQLError();
  void setSQLError(const std::string& message);
  // Ends a template's row loop: only SQLITE_DONE is the end of the rows.
  void finishSelect(sqlite3_stmt*& statement, int lastStep, KWSqliteStatus& status);
  // Marks the running read as damaged when SQLite's result says the file is (corrupt, I/O).
  void noteDamage(int resultCode);
  // Counts the template's nesting; the outermost call starts a read without damage.
  class NestedRead {
   public:
    explicit NestedRead(KWSqliteDbManager& manager) : m_manager(manager) {
      if (m_manager.m_selectDepth++ == 0) m_manager.m_readDamaged = false;
    }
    ~NestedRead() { --m_manager.m_selectDepth; }
    NestedRead(const NestedRead&) = delete;
    NestedRead& operator=(const NestedRead&) = delete;

   private:
    KWSqliteDbManager& m_manager;
  };
  static void finalizeStatement(sqlite3_stmt*& statement);

  sqlite3* m_db = nullptr;
  std::string m_path;
  KWSqliteStatus m_status;
  int m_selectDepth = 0;
  bool m_readDamaged = false;  // a select of the running nested read met a damaged file
};

template <class T>
void KWSqliteDbManager::execSelectQuery(const std::string& sql, KWSqliteStatus& status, void* context,
                                        void* secondContext) {
  KWLog::log("\n DEBUG: Query is %s", sql.c_str());
  sqlite3_stmt* statement = nullptr;
  NestedRead nesting(*this);
  try {
    statement = execSelectQuery(sql);
    if (!m_status.isOK()) {
      status = m_status;
      m_status.code = kKWSqliteStatusSelectStopped;
      return;
    }
    if (statement == nullptr) {  // only white space or a comment
      // An earlier failure of the same nested read stays in the shared status.
      if (status.isOK()) status = m_status;
      return;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
      // The template's reference lasts the row's populate; whatever keeps the row holds its own.
      KWRef<T> row = KWMakeRef<T>();
      row->populate(this, statement, status, context, secondContext);
      if (m_readDamaged) {
        // SQLite may restart a statement whose connection met a corrupt page: no more rows.
        finalizeStatement(statement);
        return;
      }
    }
    finishSelect(statement, step, status);
  } catch (const std::exception& e) {
    KWLog::log("\n LOG: select stopped by an exception: %s", e.what());
    m_status.code = kKWSqliteStatusSelectStopped;
    finalizeStatement(statement);
  } catch (...) {
    KWLog::log("\n LOG: select stopped by an exception");
    m_status.code = kKWSqliteStatusSelectStopped;
    finalizeStatement(statement);
  }
}
