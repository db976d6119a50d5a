// Binding of one value to a prepared statement.
#include "KWSqliteParam.h"

// Binds the held value by its kind to a one-based parameter and returns SQLite's result code.
// SQLITE_TRANSIENT makes SQLite copy the text, so this object need not outlive the statement.
int KWSqliteParam::bind(sqlite3_stmt* statement, int index) const {
  switch (m_kind) {
    case kInteger:
      return sqlite3_bind_int64(statement, index, m_integer);
    case kReal:
      return sqlite3_bind_double(statement, index, m_real);
    case kText:
      return sqlite3_bind_text(statement, index, m_text.data(), static_cast<int>(m_text.size()), SQLITE_TRANSIENT);
    case kNull:
      break;
  }
  return sqlite3_bind_null(statement, index);
}
