// The server's SQLite store: players, the sections of each player's game state (one JSON text per
// section), reported purchases, currency log records, social accounts, counters and the relations
// between players (read and written through RelationStore). Every write
// that belongs together runs in one transaction, so a failure leaves the store as it was.
// Each thread that reads gets a connection of its own (the file is in WAL mode), so reads never
// wait for a write. Writes queue for one writer thread, which runs the waiting ones together in
// one transaction (each in a savepoint of its own) and commits them with one sync: a busy store
// makes a write wait its turn, it never refuses it.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StateStore.h"

struct sqlite3;

namespace devserver {

struct Player {
  std::string userKey;
  std::string inviteCode;
  int32_t userType = 0;
};


// A tree's call for help: status 1 asked, 2 helped (by the helper).
struct HelpRecord {
  std::string ownerKey;
  std::string clientId;
  int32_t status = 0;
  std::string helperKey;
  std::string helperName;
  int64_t updated = 0;
};

// A gift-card voucher one player sent another.
struct Voucher {
  std::string receiverKey;
  std::string senderKey;
  std::string senderName;
  int32_t amount = 1;
  int64_t sent = 0;
};

class PlayerStore {
 public:
  enum class AccountResult { kSaved, kTakenByAnother, kFailed };

  PlayerStore() = default;
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // Opens or creates the database file and its tables.
  bool open(const std::string& path, std::string* error);
  void close();

  bool findPlayer(const std::string& userKey, Player* player, std::string* error);
  // The player and every section of its starting state.
  bool createPlayer(const Player& player, const rapidjson::Value& state, int64_t now, std::string* error);
  // Every stored section of the player, in the order they were first stored.
  bool loadState(const std::string& userKey, rapidjson::Document* state, std::string* error);
  // As loadState, with the lists' records left as their stored texts but for those named in
  // parsed, and without the sections named in skipped (StateStore::loadWithTexts).
  bool loadStateWithTexts(const std::string& userKey, rapidjson::Document* state, ListTexts* texts,
                          const std::vector<std::string>& parsed, const std::vector<std::string>& skipped,
                          std::string* error);
  // Only the named sections (those stored), read as loadState reads them.
  bool loadSections(const std::string& userKey, const std::vector<std::string>& names, rapidjson::Document* state,
                    std::string* error);
  using Work = std::function<bool(std::string*)>;
  // Merges a checked game-state post into the stored state and stores the purchase ids, with
  // whatever alsoStore writes, in one transaction; it costs what the post changes, whatever the
  // size of the state.
  bool applyPost(const std::string& userKey, const rapidjson::Value& body,
                 const std::vector<std::string>& purchaseIds, int64_t now, std::string* error,
                 const Work& alsoStore = Work());
  bool addCurrencyRecord(const std::string& userKey, const std::string& subject, const std::string& record,
                         int64_t now, std::string* error);
  AccountResult saveSocialAccount(const std::string& email, const std::string& userKey, const std::string& userName,
                                  const std::string& passwordHash, const std::string& passwordSalt, int64_t now,
                                  std::string* error);
  // The next number of a named counter, from 1.
  bool nextCount(const std::string& name, int64_t* value, std::string* error);
  // The counter's value now, 0 before its first count.
  bool countValue(const std::string& name, int64_t* value, std::string* error);
  // The player whose stored user record carries the Facebook id; found is false for none.
  bool findPlayerByFacebookId(const std::string& facebookId, std::string* userKey, bool* found, std::string* error);
  // The player that holds the invite code (compared exactly); found is false for none.
  bool findPlayerByInviteCode(const std::string& code, std::string* userKey, bool* found, std::string* error);

  // The help request of the owner's object; false with an empty error when there is none.
  bool findHelpRequest(const std::string& ownerKey, const std::string& clientId, HelpRecord* record,
                       std::string* error);
  // The owner's oldest request that the helper answered (status 2 or later); false with an empty
  // error when there is none.
  bool findHelpGivenBy(const std::string& ownerKey, const std::string& helperKey, HelpRecord* record,
                       std::string* error);
  // The writes below belong inside a transaction's work (applyPost's alsoStore).
  // A helped request not yet delivered is kept as it is.
  bool putHelpRequest(const HelpRecord& record, bool delivered, std::string* error);
  bool deleteHelpRequest(const std::string& ownerKey, const std::string& clientId, std::string* error);
  // The owner's help requests changed by others since its last post reply, now marked delivered.
  bool takeUndeliveredHelp(const std::string& ownerKey, std::vector<HelpRecord>* records, std::string* error);
  // Stores the voucher, sent at its time or a second after the receiver's latest voucher.
  bool addVoucher(const Voucher& voucher, std::string* error);
  bool vouchersFor(const std::string& receiverKey, std::vector<Voucher>* vouchers, std::string* error);

  // "ok" when SQLite finds the file whole, else its report.
  std::string integrityCheck();
  // The calling thread's connection (opened on first use); null when the store is not open.
  sqlite3* handle();
  // Runs work inside one transaction, rolled back when work fails. A write runs on the writer
  // thread, after the writes queued before it; work must reach the database through handle()
  // (or the stores' calls), never through a connection it took before. A read runs on the calling
  // thread's connection and sees one committed state. Work run inside another's work shares its
  // transaction (as a savepoint of its own).
  bool inTransaction(const std::function<bool(std::string*)>& work, std::string* error, bool writes = true);
  // A read as inTransaction runs it, but on the writer's connection while the writer is idle:
  // that connection's page cache outlives the store's changes (the writer makes them), where any
  // other connection's is emptied by each. A busy writer leaves the read to the calling thread,
  // so the read waits for no write, and a write waits for one such read at most. Inside the
  // caller's own transaction the read runs there.
  bool readOnIdleWriter(const std::function<bool(std::string*)>& work, std::string* error);

  // Writes taken into one commit at most.
  static constexpr size_t kMaxBatch = 128;

 private:
  struct Job {
    const std::function<bool(std::string*)>* work;
    std::string* error;
    bool reads = false;
    bool done = false;
    bool stored = false;
  };
  bool exec(const char* sql, std::string* error);
  bool execOn(sqlite3* db, const char* sql, std::string* error);
  static sqlite3* openConnection(const std::string& path, std::string* error);
  // Work on the calling thread's connection, in a transaction of its own or, when one is open
  // there, in a savepoint.
  bool runHere(const std::function<bool(std::string*)>& work, std::string* error, bool writes);
  // Whether this thread's connection, if it has one, is inside a transaction.
  bool inOwnTransaction();
  void writeBatches();
  // Runs one read job on the writer's connection and reports it done.
  void runRead(Job* job);
  void stopWriter();

  std::mutex mutex_;  // guards the path and the connections
  std::string path_;
  std::map<std::thread::id, sqlite3*> connections_;

  std::mutex queueMutex_;  // guards the queue and the jobs' outcome
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  bool writing_ = false;  // the writer is running jobs
  std::thread writer_;
};

}  // namespace devserver
