// The relations table's queries.
#include "RelationStore.h"

#include "SqlStatement.h"

namespace devserver {
namespace {

// Stores directed links, one row for each kind, sender and receiver, so a link from A to B and one
// from B to A are separate rows. save writes a link and then goes through find to learn its id,
// while list pages through links by id. The reads share this column list, whose order rowOf
// depends on.
const char kColumns[] = "SELECT id, kind, from_key, to_key, status, time FROM relations ";

// Reads by position, counted from 0 in kColumns; a column moved or added there has to be followed
// here.
Relation rowOf(const Statement& row) {
  Relation relation;
  relation.id = row.integer(0);
  relation.kind = row.text(1);
  relation.from = row.text(2);
  relation.to = row.text(3);
  relation.status = row.text(4);
  relation.time = row.integer(5);
  return relation;
}

}  // namespace

bool RelationStore::save(const Relation& relation, int64_t* id, std::string* error) {
  // An empty text means "any value" in a RelationQuery, so a row with an empty kind or player
  // could not be asked for by it.
  if (relation.kind.empty() || relation.from.empty() || relation.to.empty()) {
    *error = "a link needs a kind and two players";
    return false;
  }
  if (relation.from == relation.to) {
    *error = "a player cannot be linked to itself";
    return false;
  }
  sqlite3* db = store_->handle();
  // Saving a known link updates its row in place, so it keeps its id and its position in listings.
  Statement upsert(db,
                   "INSERT INTO relations (kind, from_key, to_key, status, time) VALUES (?1, ?2, ?3, ?4, ?5)"
                   " ON CONFLICT (kind, from_key, to_key) DO UPDATE SET status = excluded.status,"
                   " time = excluded.time");
  if (prepareFailed(upsert, db, error)) return false;
  upsert.bind(1, relation.kind).bind(2, relation.from).bind(3, relation.to).bind(4, relation.status);
  upsert.bind(5, relation.time);
  if (!upsert.run(error)) return false;
  Relation stored;
  bool found = false;
  // The update branch inserts no row, so the last insert id would not name the link; reading it
  // back by its key serves both branches.
  if (!find(relation.kind, relation.from, relation.to, &stored, &found, error)) return false;
  *id = stored.id;
  return found;
}

bool RelationStore::find(const std::string& kind, const std::string& from, const std::string& to,
                         Relation* relation, bool* found, std::string* error) {
  sqlite3* db = store_->handle();
  Statement select(db, (std::string(kColumns) + "WHERE kind = ?1 AND from_key = ?2 AND to_key = ?3").c_str());
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, kind).bind(2, from).bind(3, to);
  const int code = select.step(error);
  *found = code == SQLITE_ROW;
  if (*found) *relation = rowOf(select);
  return code == SQLITE_ROW || code == SQLITE_DONE;
}

bool RelationStore::list(const RelationQuery& query, std::vector<Relation>* relations, std::string* error) {
  sqlite3* db = store_->handle();
  // Each empty text switches its own condition off. The cursor is exclusive and the time
  // inclusive: with ids 3, 5 and 9 and a limit of 2, afterId 0 gives 3 and 5, then afterId 5 gives
  // 9. A link changed after the cursor has passed it does not come up again, as its id stays the
  // same.
  Statement select(db, (std::string(kColumns) +
                        "WHERE (?1 = '' OR kind = ?1) AND (?2 = '' OR from_key = ?2) AND (?3 = '' OR to_key = ?3)"
                        " AND (?4 = '' OR status = ?4) AND id > ?5 AND time >= ?6 ORDER BY id LIMIT ?7")
                           .c_str());
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, query.kind).bind(2, query.from).bind(3, query.to).bind(4, query.status);
  // SQLite takes a negative limit as no limit, and 0 gives no rows.
  select.bind(5, query.afterId).bind(6, query.since).bind(7, static_cast<int64_t>(query.limit));
  relations->clear();
  int code = SQLITE_ROW;
  while ((code = select.step(error)) == SQLITE_ROW) relations->push_back(rowOf(select));
  return code == SQLITE_DONE;
}

// Direction counts: only the row stored as from and to is deleted, and one stored the other way
// round stays.
bool RelationStore::remove(const std::string& kind, const std::string& from, const std::string& to,
                           std::string* error) {
  sqlite3* db = store_->handle();
  Statement erase(db, "DELETE FROM relations WHERE kind = ?1 AND from_key = ?2 AND to_key = ?3");
  if (prepareFailed(erase, db, error)) return false;
  erase.bind(1, kind).bind(2, from).bind(3, to);
  return erase.run(error);
}

}  // namespace devserver
