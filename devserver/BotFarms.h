// The game's four built-in bot players ("50", "55", "60", "65"): each a built farm of catalogue
// objects with goods on sale at its stall, stored as players the first time one is visited, so that a player with no friends has farms to visit and stalls to buy from.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "PlayerStore.h"

namespace devserver {

class BotFarms {
 public:
  static constexpr int kBotCount = 4;
  // Their links' social ids, apart from the relations table's own ids.
  static constexpr int64_t kSocialIdBase = 2000000000;

  struct Bot {
    const char* userKey;
    const char* userName;
    int level;
  };
  static const Bot kBots[kBotCount];

  static bool isBot(const std::string& userKey);
  // Stores each bot that the database lacks; the ones stored stay as they are.
  static bool ensure(PlayerStore* store, int64_t now, std::string* error);
  // The bot's farm: the starter farm's buildings, its decorations and the stall's slots on sale.
  static void build(const Bot& bot, int64_t now, rapidjson::Document* state);
};

}  // namespace devserver
