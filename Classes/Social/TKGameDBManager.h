// TKGameDBManager: the game's own SQLite database "gamedb.sqlite" in the stores folder: its
// schema and upgrades by user_version, and the generic row operations of the social features and
// the local notifications. No connection stays open between two operations; a batch opens one
// with getGameDbConnection and runs its statements through the operations ending in W.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteParam.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteStatus.h"

class TKGameDBManager : public KWObject {
 public:
  // Values bound to the "?" of a statement, in order. A statement with values is one statement;
  // a text without values may hold several, separated by ";" (fixed texts only).
  using Params = std::vector<KWSqliteParam>;

  static constexpr int kSchemaVersion = 4;

  // Made on first use; the path is composed then.
  static TKGameDBManager* sharedInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  // Prepares the file for this game load: upgrades an existing one, else creates it. A file that
  // is not an SQLite database is moved aside to "gamedb.sqlite.bad" and created anew.
  void populateGameDB();
  void createDbIfNotExits(const std::string& path);
  // Creates the file and the whole schema at version 4.
  void createSchemaOfDb();
  // Upgrades an existing file: 0 and 1 stop at 3, 2 goes through 3 to 4, 3 purges the linked
  // users and then becomes 4; 4 and above are left alone.
  void handleDbVersion();
  // Writes (or resets) the fan page and Facebook connect rows on the connection.
  void defaultFriendsAndBots(KWSqliteDbManager* connection);

  // A new connection to the existing file that the caller releases, or null (last status 3 when
  // the file is missing, 4 when it cannot be opened).
  KWSqliteDbManager* getGameDbConnection();

  bool insertData(const std::string& sql, const Params& values = {});
  bool insertDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values = {});
  bool updateData(const std::string& sql, const Params& values = {});
  bool updateDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values = {});
  bool deletetData(const std::string& sql, const Params& values = {});
  bool deleteDataW(KWSqliteDbManager* connection, const std::string& sql, const Params& values = {});
  // True when the select yields a row; the statement is finalised before it returns.
  bool isDataExist(KWSqliteDbManager* connection, const std::string& select, const Params& values = {});
  // A prepared select for the caller to step and finalise, or null. Its connection is released
  // already: finalising the statement closes the file.
  sqlite3_stmt* fectchData(const std::string& select, const Params& values = {});

  // The value stored under the name in "social_constants"; 0 when there is none.
  int64_t getValueOfConstantFormDb(const std::string& name);
  void updateConstantInDb(const std::string& name, uint64_t value);
  void closeConnection() {}

  // One new T per row of the select, in row order / filed under getUniqueKey(); the caller
  // releases the container. Null when the file cannot be opened, the select fails or a row
  // read fails; an empty container when nothing matches.
  template <class T>
  KWArray* fetchAllDataInArrayR(const std::string& select, const Params& values = {});
  template <class T>
  KWMap* fetchAllDataInMapR(const std::string& select, const Params& values = {});

  const KWSqliteStatus& getLastStatus() const { return m_status; }
  const std::string& getDatabasePath() const { return m_path; }

 private:
  TKGameDBManager();

  enum SchemaStep : int;
  void runSchemaSteps(KWSqliteDbManager* connection, int first, int last);
  void runSchemaStatement(KWSqliteDbManager* connection, const std::string& sql);
  void seedMessagesTimeStamp();
  void purgeLinkedUsers(KWSqliteDbManager* connection);
  // The file's user_version; false when it cannot be read (notADatabase says whether SQLite
  // found no database in the file).
  bool readVersion(KWSqliteDbManager* connection, int* version, bool* notADatabase);
  void replaceDamagedFile();

  KWSqliteDbManager* openConnection(KWSqliteStatus& status);
  bool run(KWSqliteDbManager* connection, const std::string& sql, const Params& values, KWSqliteStatus& status);
  bool runOnOwnConnection(const std::string& sql, const Params& values, KWSqliteStatus& status);
  // Prepares a select of a fetch; null with the last status 8 when it cannot be prepared.
  sqlite3_stmt* prepareSelect(KWSqliteDbManager* connection, const std::string& select, const Params& values);
  // Finalises a fetch's statement; true when the rows ended cleanly and the last status is 1.
  bool finishFetch(KWSqliteDbManager* connection, sqlite3_stmt* statement, int lastStep);

  template <class T, class Container, class File>
  Container* fetchAll(const std::string& select, const Params& values, File file);

  std::string m_path;
  KWSqliteStatus m_status;
};

template <class T, class Container, class File>
Container* TKGameDBManager::fetchAll(const std::string& select, const Params& values, File file) {
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(getGameDbConnection());
  if (!connection) return nullptr;
  sqlite3_stmt* statement = prepareSelect(connection.get(), select, values);
  if (statement == nullptr) return nullptr;
  KWRef<Container> result = KWMakeRef<Container>();
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    KWRef<T> row = KWMakeRef<T>();
    row->populate(connection.get(), statement, m_status, nullptr, nullptr);
    file(result.get(), row.get());
  }
  if (!finishFetch(connection.get(), statement, step)) return nullptr;
  return result.release();
}

template <class T>
KWArray* TKGameDBManager::fetchAllDataInArrayR(const std::string& select, const Params& values) {
  return fetchAll<T, KWArray>(select, values, [](KWArray* rows, T* row) { rows->addValue(row); });
}

template <class T>
KWMap* TKGameDBManager::fetchAllDataInMapR(const std::string& select, const Params& values) {
  return fetchAll<T, KWMap>(select, values, [](KWMap* rows, T* row) { rows->setKeyValue(row->getUniqueKey(), row); });
}
