// The train help table's queries.
#include "TrainHelpStore.h"

#include "SqlStatement.h"

namespace devserver {

// False means that the query failed; a missing row is a success with found false, and row is then
// left as it was.
bool TrainHelpStore::find(const std::string& ownerKey, const std::string& clientId, TrainHelpRow* row, bool* found,
                          std::string* error) {
  sqlite3* db = store_->handle();
  Statement select(db,
                   "SELECT session_num, status, helper_key, helper_name FROM train_help WHERE owner_key = ?1 AND cid = ?2");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, ownerKey).bind(2, clientId);
  const int code = select.step(error);
  *found = code == SQLITE_ROW;
  // Columns count from 0, while the bound parameters count from 1.
  if (*found) {
    *row = {ownerKey, clientId, select.integer(0), static_cast<int32_t>(select.integer(1)), select.text(2),
            select.text(3)};
  }
  return code == SQLITE_ROW || code == SQLITE_DONE;
}

bool TrainHelpStore::put(const TrainHelpRow& row, int64_t now, std::string* error) {
  sqlite3* db = store_->handle();
  // A fill of the run stays until the owner's post reply has told of it: an ask sent again keeps it.
  Statement upsert(db,
                   "INSERT INTO train_help (owner_key, cid, session_num, status, helper_key, helper_name,"
                   " delivered, updated) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (owner_key, cid)"
                   " DO UPDATE SET session_num = excluded.session_num, status = excluded.status,"
                   " helper_key = excluded.helper_key, helper_name = excluded.helper_name,"
                   " delivered = excluded.delivered, updated = excluded.updated"
                   " WHERE train_help.status <> 2 OR train_help.delivered = 1"
                   " OR train_help.session_num <> excluded.session_num");
  if (prepareFailed(upsert, db, error)) return false;
  upsert.bind(1, row.ownerKey)
      .bind(2, row.clientId)
      .bind(3, row.sessionNum)
      .bind(4, static_cast<int64_t>(row.status))
      .bind(5, row.helperKey)
      .bind(6, row.helperName)
      .bind(7, static_cast<int64_t>(row.status == kHelped ? 0 : 1))
      .bind(8, now);
  return upsert.run(error);
}

// Ids without a matching row are passed over, and an empty list succeeds. A failure midway leaves
// the earlier ids updated, so the caller's transaction has to undo them.
bool TrainHelpStore::expire(const std::string& ownerKey, const std::vector<std::string>& clientIds,
                            int64_t sessionNum, int64_t now, std::string* error) {
  sqlite3* db = store_->handle();
  for (const std::string& clientId : clientIds) {
    // The literal 1 is kAsked and must change with it. Thanks to this condition a helped row keeps
    // its status, and its fill can still be delivered.
    Statement update(db,
                     "UPDATE train_help SET status = ?4, updated = ?5 WHERE owner_key = ?1 AND cid = ?2"
                     " AND session_num = ?3 AND status = 1");
    if (prepareFailed(update, db, error)) return false;
    update.bind(1, ownerKey).bind(2, clientId).bind(3, sessionNum).bind(4, static_cast<int64_t>(kExpired)).bind(5, now);
    if (!update.run(error)) return false;
  }
  return true;
}

// Reading and marking are two statements with the same condition, so both belong in one
// transaction: a fill stored between them would be marked without being returned. Rows are
// appended, and on failure the list may already hold some.
bool TrainHelpStore::takeUndelivered(const std::string& ownerKey, std::vector<TrainHelpRow>* rows,
                                     std::string* error) {
  sqlite3* db = store_->handle();
  Statement select(db,
                   "SELECT cid, session_num, status, helper_key, helper_name FROM train_help"
                   " WHERE owner_key = ?1 AND delivered = 0 ORDER BY cid");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, ownerKey);
  int code = 0;
  while ((code = select.step(error)) == SQLITE_ROW)
    rows->push_back({ownerKey, select.text(0), select.integer(1), static_cast<int32_t>(select.integer(2)),
                     select.text(3), select.text(4)});
  // The loop also ends on an error; nothing is marked unless all rows were read.
  if (code != SQLITE_DONE) return false;
  Statement mark(db, "UPDATE train_help SET delivered = 1 WHERE owner_key = ?1 AND delivered = 0");
  if (prepareFailed(mark, db, error)) return false;
  mark.bind(1, ownerKey);
  return mark.run(error);
}

}  // namespace devserver
