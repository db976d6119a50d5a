// Row classes for the wrapper's tests: they record what they read, and one runs a nested select
// per row the way catalogue objects do.
#pragma once

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

namespace sqlitetest {

struct RowRecord {
  int id;
  std::string name;
  void* context;
};

// Every row read by a recording class, in reading order; tests clear it.
inline std::vector<RowRecord>& readRows() {
  static std::vector<RowRecord> rows;
  return rows;
}

// Reads (id, name) and files itself nowhere; counts the rows still alive.
class NamedRow : public KWSqliteDbObject {
 public:
  NamedRow() { ++alive(); }
  ~NamedRow() override { --alive(); }
  static int& alive() {
    static int count = 0;
    return count;
  }
  void populate(KWSqliteDbManager*, sqlite3_stmt* statement, KWSqliteStatus&, void* context, void*) override {
    readRows().push_back({getIntVal(statement, 0, -7), getStringVal(statement, 1, "<null>"), context});
  }
};

// Reads (id) and then the rows of "child<id>" as NamedRow, on the same connection.
class ParentRow : public KWSqliteDbObject {
 public:
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void*) override {
    int id = getIntVal(statement, 0, 0);
    readRows().push_back({id, "parent", context});
    manager->execSelectQuery<NamedRow>("select _id, _name from child" + std::to_string(id), status, this, nullptr);
  }
};

// Throws while reading its row: a standard exception, or a value of another type.
class ThrowingRow : public KWSqliteDbObject {
 public:
  void populate(KWSqliteDbManager*, sqlite3_stmt*, KWSqliteStatus&, void*, void*) override {
    throw std::runtime_error("row could not be read");
  }
};
class ThrowingAnythingRow : public KWSqliteDbObject {
 public:
  void populate(KWSqliteDbManager*, sqlite3_stmt*, KWSqliteStatus&, void*, void*) override {
    throw 42;
  }
};

}  // namespace sqlitetest
