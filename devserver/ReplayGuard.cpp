// The "replays" table's queries.
#include "ReplayGuard.h"

#include "PlayerStore.h"
#include "SqlStatement.h"

namespace devserver {

// Records the checksums of requests and tells whether one is still on record. seen only reads, so
// a checksum counts from the moment remember has written it; both use the same cutoff from
// oldestKept.
bool ReplayGuard::seen(const std::string& checksum, int64_t now) {
  sqlite3* db = store_->handle();
  Statement select(db, "SELECT 1 FROM replays WHERE checksum = ?1 AND seen >= ?2");
  std::string error;
  if (prepareFailed(select, db, &error)) return false;
  select.bind(1, checksum).bind(2, oldestKept(now));
  return select.step(&error) == SQLITE_ROW;
}

bool ReplayGuard::remember(const std::string& checksum, int64_t now, std::string* error) {
  sqlite3* db = store_->handle();
  // With a window of 300 and now at 10000, rows from before 9400 go. One from 9400 itself stays,
  // because seen still counts it.
  Statement forget(db, "DELETE FROM replays WHERE seen < ?1");
  if (prepareFailed(forget, db, error)) return false;
  forget.bind(1, oldestKept(now));
  if (!forget.run(error)) return false;
  Statement insert(db, "INSERT OR REPLACE INTO replays (checksum, seen) VALUES (?1, ?2)");
  if (prepareFailed(insert, db, error)) return false;
  insert.bind(1, checksum).bind(2, now);
  return insert.run(error);
}

}  // namespace devserver
