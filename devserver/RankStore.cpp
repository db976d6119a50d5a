// The train points table's queries.
#include "RankStore.h"

#include "SocialRoutes.h"
#include "SqlStatement.h"

namespace devserver {

// Keeps one points row per player and reads it back singly or as a ranked board. A new balance
// overwrites the old one, so the table holds neither a sum nor a best score. The methods prepare
// their statements on the handle of the one shared store, and the write runs inside that store's
// transaction.
bool RankStore::storePoints(const std::string& userKey, int64_t points, int64_t now, std::string* error) {
  return store_->inTransaction(
      [&](std::string* failure) {
        sqlite3* db = store_->handle();
        Statement upsert(db,
                         "INSERT INTO train_points (user_key, points, updated) VALUES (?1, ?2, ?3)"
                         " ON CONFLICT (user_key) DO UPDATE SET points = excluded.points, updated = excluded.updated");
        if (prepareFailed(upsert, db, failure)) return false;
        upsert.bind(1, userKey).bind(2, points).bind(3, now);
        return upsert.run(failure);
      },
      error);
}

bool RankStore::pointsOf(const std::string& userKey, int64_t* points, bool* found, std::string* error) {
  sqlite3* db = store_->handle();
  Statement select(db, "SELECT points FROM train_points WHERE user_key = ?1");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, userKey);
  const int code = select.step(error);
  *found = code == SQLITE_ROW;
  if (*found) *points = select.integer(0);
  // No row is still a success: a player without a balance gives true, with found false and points
  // untouched. False means that the query failed.
  return code == SQLITE_ROW || code == SQLITE_DONE;
}

bool RankStore::board(const std::string& friendsOf, std::vector<RankRow>* rows, std::string* error) {
  sqlite3* db = store_->handle();
  // An empty ?1 switches the filter off and ranks all players. The LEFT JOIN keeps players without
  // a user record, and NULLIF turns an empty farm name into NULL so that COALESCE goes on to the
  // user name. Follows are read in one direction only, while the kinds ?4 and ?6 are read from
  // both ends, since one row stands for the pair. A player linked in several ways still appears
  // once, and the key as last sort term gives full ties a fixed order.
  Statement select(db,
                   "SELECT t.user_key, t.points, COALESCE(json_extract(s.body, '$.level'), 0) AS level,"
                   " COALESCE(NULLIF(json_extract(s.body, '$.farm_name'), ''), json_extract(s.body, '$.user_name'), '')"
                   " FROM train_points t LEFT JOIN sections s ON s.user_key = t.user_key AND s.name = 'user'"
                   " WHERE ?1 = '' OR t.user_key = ?1 OR t.user_key IN ("
                   "  SELECT to_key FROM relations WHERE kind = ?2 AND status = ?3 AND from_key = ?1"
                   "  UNION SELECT to_key FROM relations WHERE kind = ?4 AND status = ?5 AND from_key = ?1"
                   "  UNION SELECT from_key FROM relations WHERE kind = ?4 AND status = ?5 AND to_key = ?1"
                   "  UNION SELECT to_key FROM relations WHERE kind = ?6 AND status = ?7 AND from_key = ?1"
                   "  UNION SELECT from_key FROM relations WHERE kind = ?6 AND status = ?7 AND to_key = ?1)"
                   " ORDER BY t.points DESC, level DESC, t.user_key");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, friendsOf).bind(2, std::string(SocialRoutes::kFollowKind)).bind(3, std::string(SocialRoutes::kFollowing));
  select.bind(4, std::string(SocialRoutes::kFacebookKind)).bind(5, std::string(SocialRoutes::kFacebookFriends));
  select.bind(6, std::string(SocialRoutes::kGameFriendKind)).bind(7, std::string(SocialRoutes::kGameFriends));
  rows->clear();
  int code;
  while ((code = select.step(error)) == SQLITE_ROW)
    rows->push_back(RankRow{select.text(0), select.integer(1), select.integer(2), select.text(3)});
  // A read that breaks off returns false with the rows got so far still in the list, so the caller
  // must not use them as a board.
  return code == SQLITE_DONE;
}

}  // namespace devserver
