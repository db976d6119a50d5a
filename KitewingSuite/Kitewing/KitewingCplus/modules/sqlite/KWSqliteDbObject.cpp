// Column readers of result rows.
#include "KWSqliteDbObject.h"

// SQLite's number readers raise nothing: a NULL reads as SQLite's own zero and the defaults of
// the number readers are never used.

std::string KWSqliteDbObject::getStringVal(sqlite3_stmt* statement, int column, const std::string& defaultValue) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return defaultValue;
  return reinterpret_cast<const char*>(text);
}

int32_t KWSqliteDbObject::getIntVal(sqlite3_stmt* statement, int column, int32_t /*defaultValue*/) {
  return sqlite3_column_int(statement, column);
}

double KWSqliteDbObject::getDoubleVal(sqlite3_stmt* statement, int column, double /*defaultValue*/) {
  return sqlite3_column_double(statement, column);
}

int64_t KWSqliteDbObject::getInt64(sqlite3_stmt* statement, int column, int64_t /*defaultValue*/) {
  return sqlite3_column_int64(statement, column);
}

bool KWSqliteDbObject::isNullColumn(sqlite3_stmt* statement, int column) {
  return sqlite3_column_text(statement, column) == nullptr;
}
