// The server's SQLite store: players, the sections of each player's game state (one JSON text per
// section), reported purchases, currency log records, social accounts, counters and the relations
// between players (read and written through RelationStore). Every write
// that belongs together runs in one transaction, so a failure leaves the store as it was.
// Not thread-safe: the server holds one lock around each request's use.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace devserver {

struct Player {
  std::string userKey;
  std::string inviteCode;
  int32_t userType = 0;
};

using SectionTexts = std::vector<std::pair<std::string, std::string>>;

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
  // Stores the sections (replacing ones of the same name) and the purchase ids together.
  bool saveSections(const std::string& userKey, const SectionTexts& sections,
                    const std::vector<std::string>& purchaseIds, int64_t now, std::string* error);
  bool addCurrencyRecord(const std::string& userKey, const std::string& subject, const std::string& record,
                         int64_t now, std::string* error);
  AccountResult saveSocialAccount(const std::string& email, const std::string& userKey, const std::string& userName,
                                  const std::string& passwordHash, const std::string& passwordSalt, int64_t now,
                                  std::string* error);
  // The next number of a named counter, from 1.
  bool nextCount(const std::string& name, int64_t* value, std::string* error);

  // "ok" when SQLite finds the file whole, else its report.
  std::string integrityCheck();
  sqlite3* handle() const { return db_; }

 private:
  bool exec(const char* sql, std::string* error);
  bool inTransaction(const std::function<bool(std::string*)>& work, std::string* error);

  sqlite3* db_ = nullptr;
};

}  // namespace devserver
