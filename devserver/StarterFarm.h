// The game state a new guest player starts with: the user record, empty goods and orders, and a
// small farm of catalogue objects (barn, silo, plow patches, the roadside stall, the gift shop,
// obstacles and locked land), laid out as the connect reply's "data".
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
