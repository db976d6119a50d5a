// SQLite behind the player store; every value reaches SQL as a bound parameter.
#include "PlayerStore.h"

#include <sqlite3.h>

#include "JsonText.h"
#include "SqlStatement.h"
#include "StateStore.h"

namespace devserver {
namespace {

const char kSchema[] =
    "PRAGMA foreign_keys = ON;"
    "CREATE TABLE IF NOT EXISTS players (user_key TEXT PRIMARY KEY, user_type INTEGER NOT NULL,"
    " invite_code TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS players_invite_code ON players (invite_code);"
    "CREATE TABLE IF NOT EXISTS sections (user_key TEXT NOT NULL REFERENCES players(user_key),"
    " name TEXT NOT NULL, body TEXT NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (user_key, name));"
    // The records of a player's list sections, one row each, in the order first stored; a list
    // is named by its section ("grid_objs/makers" under the grid).
    "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY, user_key TEXT NOT NULL REFERENCES players(user_key),"
    " list TEXT NOT NULL, cid TEXT, body TEXT NOT NULL, UNIQUE (user_key, list, cid));"
    "CREATE INDEX IF NOT EXISTS records_list ON records (user_key, list, id);"
    "CREATE TABLE IF NOT EXISTS purchases (user_key TEXT NOT NULL REFERENCES players(user_key),"
    " transaction_id TEXT NOT NULL, received INTEGER NOT NULL, PRIMARY KEY (user_key, transaction_id));"
    "CREATE TABLE IF NOT EXISTS currency_log (id INTEGER PRIMARY KEY, user_key TEXT NOT NULL,"
    " subject TEXT NOT NULL, record TEXT NOT NULL, received INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS social_accounts (email TEXT PRIMARY KEY, user_key TEXT NOT NULL,"
    " user_name TEXT NOT NULL, password_hash TEXT NOT NULL, password_salt TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    // The version each catalogue resource ("<object path>/<index>") was last served with, and
    // the digest of those bytes (ResourcePacks::keepVersionsRising).
    "CREATE TABLE IF NOT EXISTS resource_versions (resource TEXT PRIMARY KEY, version INTEGER NOT NULL,"
    " digest TEXT NOT NULL);"
    // Every link between two players (friends, follows, likes, invitations, help given): one row
    // per kind and pair, its status and when it last changed.
    "CREATE TABLE IF NOT EXISTS relations (id INTEGER PRIMARY KEY, kind TEXT NOT NULL,"
    " from_key TEXT NOT NULL REFERENCES players(user_key), to_key TEXT NOT NULL REFERENCES players(user_key),"
    " status TEXT NOT NULL, time INTEGER NOT NULL, UNIQUE (kind, from_key, to_key));"
    "CREATE INDEX IF NOT EXISTS relations_to ON relations (kind, to_key);"
    "CREATE TABLE IF NOT EXISTS help_requests (owner_key TEXT NOT NULL REFERENCES players(user_key),"
    " cid TEXT NOT NULL, status INTEGER NOT NULL, helper_key TEXT NOT NULL, helper_name TEXT NOT NULL,"
    " delivered INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (owner_key, cid));"
    "CREATE TABLE IF NOT EXISTS messages (cid INTEGER PRIMARY KEY, sender_key TEXT NOT NULL"
    " REFERENCES players(user_key), sender_name TEXT NOT NULL, receiver_key TEXT NOT NULL REFERENCES"
    " players(user_key), message TEXT NOT NULL, sent_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS messages_to ON messages (receiver_key, sent_at);"
    "CREATE TABLE IF NOT EXISTS vouchers (id INTEGER PRIMARY KEY, receiver_key TEXT NOT NULL,"
    " sender_key TEXT NOT NULL, sender_name TEXT NOT NULL, amount INTEGER NOT NULL, sent INTEGER NOT NULL);"
    // When each player's last post was answered, to tell it whether its links changed since.
    "CREATE TABLE IF NOT EXISTS social_seen (user_key TEXT PRIMARY KEY, seen INTEGER NOT NULL);"
    // Each player's last posted train points balance, for the leaderboards.
    // Train order help: one row per owner and order id, for the run (session) that asked.
    "CREATE TABLE IF NOT EXISTS train_help (owner_key TEXT NOT NULL REFERENCES players(user_key),"
    " cid TEXT NOT NULL, session_num INTEGER NOT NULL, status INTEGER NOT NULL, helper_key TEXT NOT NULL,"
    " helper_name TEXT NOT NULL, delivered INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (owner_key, cid));"
    "CREATE TABLE IF NOT EXISTS train_points (user_key TEXT PRIMARY KEY REFERENCES players(user_key),"
    " points INTEGER NOT NULL, updated INTEGER NOT NULL);"
    // Roadside stall sales: the seller's slot sold to a buyer, until the seller's post reply tells.
    "CREATE TABLE IF NOT EXISTS shop_sales (seller_key TEXT NOT NULL REFERENCES players(user_key),"
    " cid TEXT NOT NULL, buyer_key TEXT NOT NULL REFERENCES players(user_key), delivered INTEGER NOT NULL,"
    " sold_at INTEGER NOT NULL, PRIMARY KEY (seller_key, cid));"
    // The checksums of the signed changes taken within the time-stamp window (ReplayGuard).
    "CREATE TABLE IF NOT EXISTS replays (checksum TEXT PRIMARY KEY, seen INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS replays_seen ON replays (seen);";

}  // namespace

// The writer thread uses this object's members and must be joined before they are destroyed;
// destroying a std::thread that is still joinable ends the process.
PlayerStore::~PlayerStore() { close(); }

// Sets up one connection for the calling thread. On failure the reason is copied into error before
// the handle is closed, because the message text belongs to the handle.
sqlite3* PlayerStore::openConnection(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  // FULLMUTEX makes SQLite serialize calls on the connection, which matters because close() may
  // close it from a thread other than the one that opened it.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite hands back a handle even when opening fails, except when it cannot allocate one. That
    // handle must still be closed, and closing null does nothing.
    if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return nullptr;
  }
  // A lock held elsewhere is waited for up to 5000 ms before a statement gives up as busy.
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  return db;
}

// Builds the store in a fixed order: connection, WAL mode, tables, the split of stored lists, then
// the writer. The setup uses exec and runHere on this thread, since inTransaction refuses writes
// until a writer exists. IF NOT EXISTS lets the schema run again on a file that already has its
// tables. If a setup step fails, close() undoes what was opened.
bool PlayerStore::open(const std::string& path, std::string* error) {
  close();
  sqlite3* db = openConnection(path, error);
  if (!db) return false;
  {
    // This lock has a block of its own because exec and runHere below call handle(), which takes
    // the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    // Registered under this thread's id, so that handle() finds this connection during setup and
    // does not open a second one.
    connections_[std::this_thread::get_id()] = db;
  }
  // Readers go on while the writer writes.
  if (!exec("PRAGMA journal_mode = WAL", error) || !exec(kSchema, error) ||
      !runHere([db](std::string* failure) { return StateStore::splitStoredLists(db, failure); }, error, true)) {
    close();
    return false;
  }
  // close() above left stopping_ true, so it is reset before the writer starts; otherwise the new
  // thread would find an empty queue and end at once. Both change under the lock because
  // inTransaction reads them together.
  std::lock_guard<std::mutex> lock(queueMutex_);
  stopping_ = false;
  writer_ = std::thread([this] { writeBatches(); });
  return true;
}

// The writer is joined before mutex_ is taken, as its jobs need that mutex in handle(). Clearing
// the path makes later handle() calls return null. Calling this on a store that is not open does
// no harm.
void PlayerStore::close() {
  stopWriter();
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : connections_) sqlite3_close_v2(entry.second);
  connections_.clear();
  path_.clear();
}

// Moves the thread out of writer_ under the lock, then joins it without the lock, which the writer
// needs to finish. A second call finds nothing to join. Once stopping_ is set, new writes from
// other threads are refused.
void PlayerStore::stopWriter() {
  std::thread writer;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
    writer.swap(writer_);
  }
  queued_.notify_all();
  // The writer finishes what is queued first.
  if (writer.joinable()) writer.join();
}

// Connections stay in the map until close(), even after their thread has ended, so a later thread
// that is given the same id takes over the old connection.
sqlite3* PlayerStore::handle() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty()) return nullptr;
  // A reference into the map: a missing entry is created as null and filled in below. If opening
  // fails it stays null, and the next call tries again.
  sqlite3*& db = connections_[std::this_thread::get_id()];
  if (!db) db = openConnection(path_, nullptr);
  return db;
}

bool PlayerStore::inOwnTransaction() {
  std::lock_guard<std::mutex> lock(mutex_);
  auto own = connections_.find(std::this_thread::get_id());
  return own != connections_.end() && own->second && !sqlite3_get_autocommit(own->second);
}

bool PlayerStore::exec(const char* sql, std::string* error) {
  sqlite3* db = handle();
  if (!db) {
    if (error) *error = "the store is not open";
    return false;
  }
  return execOn(db, sql, error);
}

// Runs one or more statements separated by semicolons and stops at the first that fails; those
// before it keep their effect unless a transaction is open around them. A null error drops the
// message.
bool PlayerStore::execOn(sqlite3* db, const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db);
  // SQLite allocated the message, so it is released with SQLite's own function, which accepts
  // null.
  sqlite3_free(message);
  return false;
}

// Decides between a transaction and a savepoint by the connection's state, so store calls can be
// nested without knowing it. The result is true when work returned true and the closing RELEASE or
// COMMIT went through.
bool PlayerStore::runHere(const std::function<bool(std::string*)>& work, std::string* error, bool writes) {
  sqlite3* db = handle();
  if (!db) {
    if (error) *error = "the store is not open";
    return false;
  }
  // Autocommit is off exactly while a transaction is open on this connection, so this is work
  // called from other work.
  if (!sqlite3_get_autocommit(db)) {
    if (!execOn(db, "SAVEPOINT nested", error)) return false;
    if (work(error) && execOn(db, "RELEASE nested", error)) return true;
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so a RELEASE must follow. Both
    // get a null error to keep the message of the first failure. Deeper nesting can reuse the
    // name, since SQLite picks the innermost savepoint that bears it.
    execOn(db, "ROLLBACK TO nested", nullptr);
    execOn(db, "RELEASE nested", nullptr);
    return false;
  }
  // IMMEDIATE takes the write lock at the start, so waiting for it happens here and not halfway
  // through work, when a read would have to turn into a write.
  if (!execOn(db, writes ? "BEGIN IMMEDIATE" : "BEGIN", error)) return false;
  if (work(error) && execOn(db, "COMMIT", error)) return true;
  // Also reached when COMMIT fails, which can leave the transaction open; without the rollback the
  // next call would take it for an outer one and nest in it.
  execOn(db, "ROLLBACK", nullptr);
  return false;
}

// Queues a write and blocks until the writer reports it, or runs the work directly for a read. The
// job lives on this stack frame and the queue holds just its address, so the function must not
// return before done is set.
bool PlayerStore::inTransaction(const std::function<bool(std::string*)>& work, std::string* error, bool writes) {
  std::string scratch;
  // The writer puts text through job.error without testing it, so a caller that passed null gets a
  // local string in its place.
  Job job{&work, error ? error : &scratch};
  {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // Work on the writer thread that calls back in here must not queue: it would wait for a job
    // that the same thread has to run.
    const bool onWriter = std::this_thread::get_id() == writer_.get_id();
    if (!writes || onWriter) {
      lock.unlock();
      return runHere(work, error, writes);
    }
    if (!writer_.joinable() || stopping_) {
      *job.error = "the store is not open";
      return false;
    }
    queue_.push_back(&job);
    queued_.notify_one();
    // The wait releases queueMutex_, so the writer can take the job. Finished jobs share one
    // condition variable, hence the test of this job's own flag.
    finished_.wait(lock, [&] { return job.done; });
  }
  return job.stored;
}

bool PlayerStore::readOnIdleWriter(const std::function<bool(std::string*)>& work, std::string* error) {
  // A read inside the caller's own transaction shares it, as inTransaction's reads do.
  if (inOwnTransaction()) return runHere(work, error, false);
  std::string scratch;
  Job job{&work, error ? error : &scratch};
  job.reads = true;
  {
    std::unique_lock<std::mutex> lock(queueMutex_);
    const bool idle = writer_.joinable() && !stopping_ && !writing_ && queue_.empty();
    if (!idle || std::this_thread::get_id() == writer_.get_id()) {
      lock.unlock();
      return runHere(work, error, false);
    }
    queue_.push_back(&job);
    queued_.notify_one();
    finished_.wait(lock, [&] { return job.done; });
  }
  return job.stored;
}

// The work runs without queueMutex_, so writes can join the queue meanwhile. The outcome is set
// under the lock; once that is released the caller may return and the job is gone, so nothing may
// touch it afterwards.
void PlayerStore::runRead(Job* job) {
  const bool read = runHere(*job->work, job->error, false);
  std::lock_guard<std::mutex> lock(queueMutex_);
  job->stored = read;
  job->done = true;
  // Idle again before the caller hears, so its next read can be taken here.
  writing_ = false;
  finished_.notify_all();
}

// Each turn takes the writes waiting, runs each in a savepoint (a failed one leaves nothing) and
// commits those that worked with one sync; a failed commit fails them all.
void PlayerStore::writeBatches() {
  for (;;) {
    std::vector<Job*> batch;
    {
      std::unique_lock<std::mutex> lock(queueMutex_);
      // The writer sleeps here with the lock released. Stopping wakes it too, but jobs still
      // queued go first.
      queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // An empty queue can pass the wait above only when stopping_ is set, so this is the thread's
      // one way out.
      if (queue_.empty()) return;
      writing_ = true;
      // A read runs alone, in a read transaction of its own, never inside a batch.
      if (queue_.front()->reads) {
        Job* read = queue_.front();
        queue_.pop_front();
        lock.unlock();
        runRead(read);
        continue;
      }
      // Jobs are taken from the front and the batch ends at a read, which keeps the order of
      // arrival. Write, write, read, write becomes a batch of two, the read, then a batch of one;
      // 300 waiting writes become 128, 128 and 44.
      while (!queue_.empty() && !queue_.front()->reads && batch.size() < kMaxBatch) {
        batch.push_back(queue_.front());
        queue_.pop_front();
      }
    }
    // Outcomes are collected here first, because a job that worked is not stored until the COMMIT
    // below succeeds.
    std::vector<char> stored(batch.size(), 0);
    std::string failure;
    sqlite3* db = handle();
    bool open = db && execOn(db, "BEGIN IMMEDIATE", &failure);
    if (!db) failure = "the store is not open";
    for (size_t i = 0; open && i < batch.size(); ++i) {
      std::string* error = batch[i]->error;
      // A job that cannot get its savepoint is not run. It keeps its 0 and its own error, and the
      // rest of the batch goes on.
      if (!execOn(db, "SAVEPOINT job", error)) continue;
      bool done = (*batch[i]->work)(error);
      // Some SQLite errors, such as a full disk, can roll back the whole transaction by
      // themselves. The savepoints are gone then, and further work would commit statement by
      // statement, so the batch stops here and counts as failed, including jobs that had already
      // worked.
      if (sqlite3_get_autocommit(db)) {
        // The work's failure ended the whole transaction: nothing of the batch is kept.
        failure = error->empty() ? std::string(sqlite3_errmsg(db)) : *error;
        open = false;
        break;
      }
      // RELEASE folds the job's changes into the batch's transaction. If it fails, the job is
      // undone like one whose work returned false.
      if (done) done = execOn(db, "RELEASE job", error);
      if (!done) {
        execOn(db, "ROLLBACK TO job", nullptr);
        execOn(db, "RELEASE job", nullptr);
      }
      stored[i] = done;
    }
    if (open && !execOn(db, "COMMIT", &failure)) {
      // Clears a transaction that the failed COMMIT may have left open, as the next batch's BEGIN
      // would fail inside it.
      execOn(db, "ROLLBACK", nullptr);
      open = false;
    }
    // Callers hear only after the commit was tried. With three jobs of which the second failed, a
    // good commit reports true, false, true; a failed one reports false for all three and replaces
    // their messages with the shared reason.
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (size_t i = 0; i < batch.size(); ++i) {
      if (!open) {
        stored[i] = 0;
        *batch[i]->error = "not stored: " + failure;
      }
      batch[i]->stored = stored[i] != 0;
      batch[i]->done = true;
    }
    writing_ = false;
    // Several callers may be waiting, one for each job of the batch, and waking a single one could
    // pick the wrong one.
    finished_.notify_all();
  }
}

// Reads without opening a transaction, or inside the one already open on this thread. The player
// is filled in only when a row is found, and error must not be null.
bool PlayerStore::findPlayer(const std::string& userKey, Player* player, std::string* error) {
  Statement select(handle(), "SELECT user_type, invite_code FROM players WHERE user_key = ?1");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, userKey);
  int code = select.step(error);
  if (code != SQLITE_ROW) {
    // An empty error together with false means there is no such player; a message means the query
    // failed.
    if (code == SQLITE_DONE) error->clear();
    return false;
  }
  player->userKey = userKey;
  player->userType = static_cast<int32_t>(select.integer(0));
  player->inviteCode = select.text(1);
  return true;
}

// The player row goes in before the state because sections and records refer to it by foreign key.
// A user key or invite code already in use fails the insert, and nothing is stored.
bool PlayerStore::createPlayer(const Player& player, const rapidjson::Value& state, int64_t now, std::string* error) {
  return inTransaction(
      [&](std::string* failure) {
        sqlite3* db = handle();
        Statement insert(db,
                         "INSERT INTO players (user_key, user_type, invite_code, created) VALUES (?1, ?2, ?3, ?4)");
        if (prepareFailed(insert, db, failure)) return false;
        insert.bind(1, player.userKey).bind(2, int64_t{player.userType}).bind(3, player.inviteCode).bind(4, now);
        if (!insert.run(failure)) return false;
        return StateStore(db, player.userKey, now).save(state, failure);
      },
      error);
}

bool PlayerStore::loadState(const std::string& userKey, rapidjson::Document* state, std::string* error) {
  // One read transaction, so a post committed meanwhile is seen whole or not at all.
  return inTransaction([&](std::string* failure) { return StateStore(handle(), userKey, 0).load(state, failure); },
                       error, false);
}

// Calls handle() inside the work and not before it, since the read may run on the writer's
// connection or on this thread's.
bool PlayerStore::loadStateWithTexts(const std::string& userKey, rapidjson::Document* state, ListTexts* texts,
                                     const std::vector<std::string>& parsed, const std::vector<std::string>& skipped,
                                     std::string* error) {
  return readOnIdleWriter(
      [&](std::string* failure) {
        return StateStore(handle(), userKey, 0).loadWithTexts(state, texts, parsed, skipped, failure);
      },
      error);
}

bool PlayerStore::loadSections(const std::string& userKey, const std::vector<std::string>& names,
                               rapidjson::Document* state, std::string* error) {
  return inTransaction(
      [&](std::string* failure) { return StateStore(handle(), userKey, 0).load(state, failure, &names); }, error,
      false);
}

// alsoStore runs first, then the merge, then the purchases; a false from any of them undoes all
// three. An empty alsoStore is skipped.
bool PlayerStore::applyPost(const std::string& userKey, const rapidjson::Value& body,
                            const std::vector<std::string>& purchaseIds, int64_t now, std::string* error,
                            const Work& alsoStore) {
  return inTransaction(
      [&](std::string* failure) {
        sqlite3* db = handle();
        if (alsoStore && !alsoStore(failure)) return false;
        if (!StateStore(db, userKey, now).apply(body, failure)) return false;
        // OR IGNORE passes over an id this player already has and keeps its first received time:
        // ids a, b, a leave two rows. The key includes the player, so the same id under another
        // player is a row of its own. A user key missing from players still fails, as IGNORE does
        // not cover foreign keys.
        Statement insert(db, "INSERT OR IGNORE INTO purchases (user_key, transaction_id, received) VALUES (?1, ?2, ?3)");
        if (prepareFailed(insert, db, failure)) return false;
        for (const std::string& id : purchaseIds) {
          // The statement is prepared once and reused, so it has to be reset before new values can
          // be bound.
          insert.reset();
          insert.bind(1, userKey).bind(2, id).bind(3, now);
          if (!insert.run(failure)) return false;
        }
        return true;
      },
      error);
}

// The log has no key besides its row id, so the same record sent twice is kept twice. Its user_key
// does not refer to players, so the player need not exist.
bool PlayerStore::addCurrencyRecord(const std::string& userKey, const std::string& subject, const std::string& record,
                                    int64_t now, std::string* error) {
  return inTransaction(
      [&](std::string* failure) {
        Statement insert(handle(),
                         "INSERT INTO currency_log (user_key, subject, record, received) VALUES (?1, ?2, ?3, ?4)");
        if (prepareFailed(insert, handle(), failure)) return false;
        return insert.bind(1, userKey).bind(2, subject).bind(3, record).bind(4, now).run(failure);
      },
      error);
}

// The owner check and the upsert share one write transaction, so no other player can take the
// email in between. The work sets result on the writer thread, and it is read here after the job
// is done.
PlayerStore::AccountResult PlayerStore::saveSocialAccount(const std::string& email, const std::string& userKey,
                                                          const std::string& userName,
                                                          const std::string& passwordHash,
                                                          const std::string& passwordSalt, int64_t now,
                                                          std::string* error) {
  AccountResult result = AccountResult::kFailed;
  bool saved = inTransaction(
      [&](std::string* failure) {
        Statement owner(handle(), "SELECT user_key FROM social_accounts WHERE email = ?1");
        if (prepareFailed(owner, handle(), failure)) return false;
        owner.bind(1, email);
        int code = owner.step(failure);
        // An email stored for player A gives kTakenByAnother to player B, with no message from
        // this branch, while A passes on and updates the account.
        if (code == SQLITE_ROW && owner.text(0) != userKey) {
          result = AccountResult::kTakenByAnother;
          return false;
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE) return false;
        // On conflict the name, hash and salt are replaced, while user_key and created keep their
        // first values.
        Statement upsert(handle(),
                         "INSERT INTO social_accounts (email, user_key, user_name, password_hash, password_salt,"
                         " created) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (email) DO UPDATE SET"
                         " user_name = excluded.user_name, password_hash = excluded.password_hash,"
                         " password_salt = excluded.password_salt");
        upsert.bind(1, email).bind(2, userKey).bind(3, userName).bind(4, passwordHash).bind(5, passwordSalt).bind(6, now);
        return upsert.run(failure);
      },
      error);
  // A failed commit gives kFailed even though the upsert itself worked, because result is still at
  // its starting value.
  return saved ? AccountResult::kSaved : result;
}

// The first call inserts 1 and the next makes it 2. Reading back in the same transaction keeps two
// callers from getting the same number. Inside other work that later fails, the step is undone and
// the number is given out again, so value counts only once the whole transaction has succeeded.
bool PlayerStore::nextCount(const std::string& name, int64_t* value, std::string* error) {
  return inTransaction(
      [&](std::string* failure) {
        Statement upsert(handle(),
                         "INSERT INTO counters (name, value) VALUES (?1, 1)"
                         " ON CONFLICT (name) DO UPDATE SET value = value + 1");
        if (prepareFailed(upsert, handle(), failure)) return false;
        if (!upsert.bind(1, name).run(failure)) return false;
        Statement select(handle(), "SELECT value FROM counters WHERE name = ?1");
        if (prepareFailed(select, handle(), failure)) return false;
        select.bind(1, name);
        if (select.step(failure) != SQLITE_ROW) return false;
        *value = select.integer(0);
        return true;
      },
      error);
}

bool PlayerStore::countValue(const std::string& name, int64_t* value, std::string* error) {
  Statement select(handle(), "SELECT value FROM counters WHERE name = ?1");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, name);
  const int code = select.step(error);
  if (code == SQLITE_ROW) {
    *value = select.integer(0);
    return true;
  }
  // DONE means the counter was never used, which is an answer of 0 and not a failure.
  if (code != SQLITE_DONE) return false;
  error->clear();
  *value = 0;
  return true;
}

bool PlayerStore::findPlayerByFacebookId(const std::string& facebookId, std::string* userKey, bool* found,
                                         std::string* error) {
  *found = false;
  // json_valid passes over bodies that are not JSON, on which json_extract would raise an error.
  // If several players carry the id, the lowest user_key is taken, so the answer stays the same
  // between calls. No index leads with the section name or the id, so the search grows with the
  // number of stored sections.
  Statement select(handle(),
                   "SELECT user_key FROM sections WHERE name = 'user' AND json_valid(body)"
                   " AND json_extract(body, '$.facebook_id') = ?1 ORDER BY user_key LIMIT 1");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, facebookId);
  const int code = select.step(error);
  if (code == SQLITE_ROW) {
    *userKey = select.text(0);
    *found = true;
    return true;
  }
  // True with found false means the search worked and matched nobody; false is kept for errors.
  if (code != SQLITE_DONE) return false;
  error->clear();
  return true;
}

bool PlayerStore::findPlayerByInviteCode(const std::string& code, std::string* userKey, bool* found,
                                         std::string* error) {
  *found = false;
  // The unique index on invite_code allows one match at most, so no order or limit is needed.
  Statement select(handle(), "SELECT user_key FROM players WHERE invite_code = ?1");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, code);
  const int step = select.step(error);
  if (step == SQLITE_ROW) {
    *userKey = select.text(0);
    *found = true;
    return true;
  }
  if (step != SQLITE_DONE) return false;
  error->clear();
  return true;
}

// SQLite reports one problem per row, and the rows are joined by newlines. If no row came at all,
// the error text is returned, so a check that could not run does not look like a good one.
std::string PlayerStore::integrityCheck() {
  if (!handle()) return "not open";
  Statement check(handle(), "PRAGMA integrity_check");
  std::string error;
  std::string report;
  while (check.step(&error) == SQLITE_ROW) report += (report.empty() ? "" : "\n") + check.text(0);
  return report.empty() ? error : report;
}

// ---- help requests and vouchers ----

bool PlayerStore::findHelpRequest(const std::string& ownerKey, const std::string& clientId, HelpRecord* record,
                                  std::string* error) {
  Statement select(handle(),
                   "SELECT status, helper_key, helper_name, updated FROM help_requests WHERE owner_key = ?1 AND cid = ?2");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, ownerKey).bind(2, clientId);
  int code = select.step(error);
  if (code != SQLITE_ROW) {
    // The cleared error tells the caller that the request does not exist, as opposed to a failed
    // query; record is left as it was in both cases.
    if (code == SQLITE_DONE) error->clear();
    return false;
  }
  *record = {ownerKey, clientId, static_cast<int32_t>(select.integer(0)), select.text(1), select.text(2),
             select.integer(3)};
  return true;
}

bool PlayerStore::findHelpGivenBy(const std::string& ownerKey, const std::string& helperKey, HelpRecord* record,
                                  std::string* error) {
  // Equal times are settled by rowid, the order in which the requests were first stored. With
  // answers updated at 50 and 40, the one at 40 is returned.
  Statement select(handle(),
                   "SELECT cid, status, helper_name, updated FROM help_requests"
                   " WHERE owner_key = ?1 AND helper_key = ?2 AND status >= 2 ORDER BY updated, rowid LIMIT 1");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, ownerKey).bind(2, helperKey);
  int code = select.step(error);
  if (code != SQLITE_ROW) {
    if (code == SQLITE_DONE) error->clear();
    return false;
  }
  *record = {ownerKey, select.text(0), static_cast<int32_t>(select.integer(1)), helperKey, select.text(2),
             select.integer(3)};
  return true;
}

bool PlayerStore::putHelpRequest(const HelpRecord& record, bool delivered, std::string* error) {
  // A help given stays until the owner's post reply has told of it: an ask sent again keeps it.
  Statement upsert(handle(),
                   "INSERT INTO help_requests (owner_key, cid, status, helper_key, helper_name, delivered, updated)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (owner_key, cid) DO UPDATE SET"
                   " status = excluded.status, helper_key = excluded.helper_key, helper_name = excluded.helper_name,"
                   " delivered = excluded.delivered, updated = excluded.updated"
                   " WHERE help_requests.status = 1 OR help_requests.delivered = 1");
  upsert.bind(1, record.ownerKey).bind(2, record.clientId).bind(3, int64_t{record.status}).bind(4, record.helperKey);
  upsert.bind(5, record.helperName).bind(6, int64_t{delivered ? 1 : 0}).bind(7, record.updated);
  return upsert.run(error);
}

// A pair with no row deletes nothing, which SQLite does not treat as an error.
bool PlayerStore::deleteHelpRequest(const std::string& ownerKey, const std::string& clientId, std::string* error) {
  Statement remove(handle(), "DELETE FROM help_requests WHERE owner_key = ?1 AND cid = ?2");
  remove.bind(1, ownerKey).bind(2, clientId);
  return remove.run(error);
}

// Both statements must run in one write transaction. Otherwise a request changed between them
// would be marked delivered without being returned. If that transaction is rolled back the marks
// go too, and the same requests are returned again, so the records should be used only after it
// commits.
bool PlayerStore::takeUndeliveredHelp(const std::string& ownerKey, std::vector<HelpRecord>* records,
                                      std::string* error) {
  Statement select(handle(),
                   "SELECT cid, status, helper_key, helper_name, updated FROM help_requests"
                   " WHERE owner_key = ?1 AND delivered = 0 ORDER BY updated, rowid");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, ownerKey);
  int code;
  while ((code = select.step(error)) == SQLITE_ROW)
    records->push_back({ownerKey, select.text(0), static_cast<int32_t>(select.integer(1)), select.text(2),
                        select.text(3), select.integer(4)});
  // A loop that ended on an error marks nothing, so requests that were not read stay undelivered.
  if (code != SQLITE_DONE) return false;
  Statement mark(handle(), "UPDATE help_requests SET delivered = 1 WHERE owner_key = ?1 AND delivered = 0");
  mark.bind(1, ownerKey);
  return mark.run(error);
}

bool PlayerStore::addVoucher(const Voucher& voucher, std::string* error) {
  // The receiver takes the vouchers newer than the newest it took: each of its vouchers is
  // stamped after the one before, or one sent in the same second as a voucher already taken
  // would never be taken.
  Statement insert(handle(),
                   "INSERT INTO vouchers (receiver_key, sender_key, sender_name, amount, sent) VALUES (?1, ?2, ?3, ?4,"
                   " MAX(?5, COALESCE((SELECT MAX(sent) FROM vouchers WHERE receiver_key = ?1) + 1, ?5)))");
  insert.bind(1, voucher.receiverKey).bind(2, voucher.senderKey).bind(3, voucher.senderName);
  insert.bind(4, int64_t{voucher.amount}).bind(5, voucher.sent);
  return insert.run(error);
}

// Appends to vouchers in the order they were added, without clearing what it already holds. The
// rows stay in the table, so the next call returns them again.
bool PlayerStore::vouchersFor(const std::string& receiverKey, std::vector<Voucher>* vouchers, std::string* error) {
  Statement select(handle(), "SELECT sender_key, sender_name, amount, sent FROM vouchers WHERE receiver_key = ?1 ORDER BY id");
  if (prepareFailed(select, handle(), error)) return false;
  select.bind(1, receiverKey);
  int code;
  while ((code = select.step(error)) == SQLITE_ROW)
    vouchers->push_back({receiverKey, select.text(0), select.text(1), static_cast<int32_t>(select.integer(2)),
                         select.integer(3)});
  // False means reading broke off; vouchers may then hold part of the list.
  return code == SQLITE_DONE;
}

}  // namespace devserver
