// Shared readers of the configuration rows: version windows, JSON held in text columns, and a
// boxed value read as a number only when it is one.
#pragma once

#include <sqlite3.h>

#include <string>

class KWArray;
class KWMap;

class TKVGConfigRowUtil {
 public:
  TKVGConfigRowUtil() = delete;

  // A real column as float: below 1.0 (NULL included) gives 1.0.
  static float readMinVersion(sqlite3_stmt* statement, int column);
  // A real column as float: below 1.0 (NULL included) gives -1.0, no upper bound.
  static float readMaxVersion(sqlite3_stmt* statement, int column);

  // The text column (nullText for NULL) with every backslash removed, parsed as JSON. New objects
  // the caller releases; null when the text is not JSON of that kind.
  static KWMap* readJsonMapN(sqlite3_stmt* statement, int column, const char* nullText);
  static KWArray* readJsonArrayN(sqlite3_stmt* statement, int column, const char* nullText);

  // True with the value when the map holds a boxed number, a bool or a text starting with a
  // number under the key.
  static bool numberForKey(const KWMap* map, const std::string& key, double& value);
};
