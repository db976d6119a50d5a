// One prepared SQLite statement with its bindings, finalised on scope exit; every value reaches
// SQL as a bound parameter. Shared by the server's stores.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // Ready to run again with new bindings.
  void reset() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Statement& bindNull(int index) {
    if (statement_) sqlite3_bind_null(statement_, index);
    return *this;
  }
  Statement& bind(int index, const std::string& text) {
    if (statement_) sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int index, int64_t value) {
    if (statement_) sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code; the error text goes to error.
  int step(std::string* error) {
    if (!statement_) {
      if (error) *error = sqlite3_errmsg(db_);
      return SQLITE_ERROR;
    }
    int code = sqlite3_step(statement_);
    if (code != SQLITE_ROW && code != SQLITE_DONE && error) *error = sqlite3_errmsg(db_);
    return code;
  }
  bool run(std::string* error) { return step(error) == SQLITE_DONE; }
  std::string text(int column) const {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value ? std::string(reinterpret_cast<const char*>(value),
                               static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
  }
  // The column's text in place, valid until the next step or reset.
  std::string_view textView(int column) const {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    return value ? std::string_view(reinterpret_cast<const char*>(value),
                                    static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string_view();
  }
  int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// True (with the error text) when the statement could not be prepared.
inline bool prepareFailed(const Statement& statement, sqlite3* db, std::string* error) {
  if (statement.ok()) return false;
  *error = sqlite3_errmsg(db);
  return true;
}

}  // namespace devserver
