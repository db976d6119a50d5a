// The game state a new guest player starts with: the user record with nothing of the tutorial
// done, the goods the tutorial's steps take, no orders, and a small farm of catalogue objects
// (barn, silo, six ripe plow patches, the empty chicken coop, the orders board, the roadside
// stall, the gift shop, obstacles and locked land), laid out as the connect reply's "data".
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace devserver {

struct NewPlayer {
  std::string userKey;
  std::string inviteCode;
  int32_t platform = 0;
  int64_t now = 0;
};

class StarterFarm {
 public:
  static void build(const NewPlayer& player, rapidjson::Document* state);
};

}  // namespace devserver
