// Train points in the player store's "train_points" table: the last balance each player posted
// for the leaderboards, with the server time it came, and the boards ranked from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayerStore.h"

namespace devserver {

// One place of a board: the player, its stored points, and the level and name of its user record
// (0 and empty without one; the name is the farm's, else the player's).
struct RankRow {
  std::string userKey;
  int64_t points = 0;
  int64_t level = 0;
  std::string name;
};

class RankStore {
 public:
  // The most train points a balance holds (the client keeps them in 32 bits, unsigned).
  static constexpr int64_t kMaxPoints = 4294967295LL;

  // The store is the server's own and outlives this view of it.
  explicit RankStore(PlayerStore* store) : store_(store) {}

  // Replaces the player's balance.
  bool storePoints(const std::string& userKey, int64_t points, int64_t now, std::string* error);
  // The player's balance; found is false when the player never posted one.
  bool pointsOf(const std::string& userKey, int64_t* points, bool* found, std::string* error);
  // Every player with a stored balance, most points first, then the higher level, then by key;
  // with friendsOf set only that player and its friends (the players it follows, its Facebook
  // friends and its game friends, whichever of the two took the other's invite code).
  bool board(const std::string& friendsOf, std::vector<RankRow>* rows, std::string* error);

 private:
  PlayerStore* store_;
};

}  // namespace devserver
