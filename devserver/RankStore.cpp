// The train points table's queries.
#include "RankStore.h"

#include "SqlStatement.h"

namespace devserver {

bool RankStore::storePoints(const std::string& userKey, int64_t points, int64_t now, std::string* error) {
  sqlite3* db = store_->handle();
  Statement upsert(db,
                   "INSERT INTO train_points (user_key, points, updated) VALUES (?1, ?2, ?3)"
                   " ON CONFLICT (user_key) DO UPDATE SET points = excluded.points, updated = excluded.updated");
  if (prepareFailed(upsert, db, error)) return false;
  upsert.bind(1, userKey).bind(2, points).bind(3, now);
  return upsert.run(error);
}

bool RankStore::pointsOf(const std::string& userKey, int64_t* points, bool* found, std::string* error) {
  sqlite3* db = store_->handle();
  Statement select(db, "SELECT points FROM train_points WHERE user_key = ?1");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, userKey);
  const int code = select.step(error);
  *found = code == SQLITE_ROW;
  if (*found) *points = select.integer(0);
  return code == SQLITE_ROW || code == SQLITE_DONE;
}

}  // namespace devserver
