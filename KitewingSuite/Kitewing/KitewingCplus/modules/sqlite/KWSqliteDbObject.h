// Base of every object built from one result row, with the typed column readers rows use.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWSqliteDbManager;
class KWSqliteStatus;

class KWSqliteDbObject : public KWObject {
 public:
  // Fills the object from the statement's current row. The select template hands over its one
  // reference: populate must file the object in a retaining container and release it, or release it.
  // The contexts are passed through unchanged from the select call.
  virtual void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                        void* context, void* secondContext) = 0;

  // Column readers by zero-based index. A NULL text gives the default; a NULL number gives 0.
  static std::string getStringVal(sqlite3_stmt* statement, int column, const std::string& defaultValue);
  static int32_t getIntVal(sqlite3_stmt* statement, int column, int32_t defaultValue);
  static double getDoubleVal(sqlite3_stmt* statement, int column, double defaultValue);
  static int64_t getInt64(sqlite3_stmt* statement, int column, int64_t defaultValue);
  // True when the column holds NULL (SQLite gives no text for it).
  static bool isNullColumn(sqlite3_stmt* statement, int column);
};
