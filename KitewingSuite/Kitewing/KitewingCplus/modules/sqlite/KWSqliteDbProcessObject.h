// Interface of a catalogue object that runs the follow-up select building its own children.
#pragma once

#include <sqlite3.h>

class KWSqliteDbManager;
class KWSqliteStatus;

class KWSqliteDbProcessObject {
 public:
  virtual ~KWSqliteDbProcessObject() = default;
  // Same arguments as KWSqliteDbObject::populate: the statement and contexts are those of the
  // object's own row.
  virtual void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                            void* context, void* secondContext) = 0;
};
