// The read of a catalogue row class that adds columns to its base's: populate reads the base's
// columns, then the row's own readColumns reads the rest from the base's column count on.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

// Row declares `void readColumns(sqlite3_stmt* statement, int column)` and befriends this base.
// The call is not virtual, so each level of a chain of readers reads only its own columns.
template <class Row, class Base>
class TKVGRowReader : public Base {
 public:
  using Base::populate;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override {
    Base::populate(manager, statement, status, context, secondContext);
    static_cast<Row*>(this)->Row::readColumns(statement, Base::getQueryColCount());
  }
};
