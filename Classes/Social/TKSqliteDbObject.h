// TKSqliteDbObject: a row object of the game database that can be filed in a map when a whole
// table is read (TKGameDBManager::fetchAllDataInMapR files each row under its unique key).
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

class TKSqliteDbObject : public KWSqliteDbObject {
 public:
  // The key under which the row is filed; a later row with the same key replaces an earlier one.
  virtual std::string getUniqueKey() const = 0;
};
