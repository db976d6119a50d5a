// Train points in the player store's "train_points" table: the last balance each player posted
// for the leaderboards, with the server time it came.
#pragma once

#include <cstdint>
#include <string>

#include "PlayerStore.h"

namespace devserver {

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

 private:
  PlayerStore* store_;
};

}  // namespace devserver
