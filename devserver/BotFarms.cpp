// The bot farms as tables: who the bots are, the decorations each farm adds to the starter
// buildings, and the goods each stall has on sale.
#include "BotFarms.h"

#include "ShopSaleStore.h"
#include "StarterFarm.h"

namespace devserver {

// The first three carry the names of the catalogue's visitor characters, which the newspaper's
// free offer shows for the same ids; the catalogue has no fourth.
const BotFarms::Bot BotFarms::kBots[kBotCount] = {
    {"50", "Mabel", 8},
    {"55", "Otis", 12},
    {"60", "Wren", 15},
    {"65", "Hazel", 20},
};

namespace {

struct Decoration {
  const char* metaId;
  int x;
  int y;
};

// Fences along the farm's south edge, flower pots and a bench by the fields.
const Decoration kDecorations[] = {
    {"1_1_1", 4, 24}, {"1_1_1", 5, 24}, {"1_1_1", 6, 24}, {"1_1_1", 7, 24}, {"1_1_1", 8, 24},
    {"1_1_2", 6, 20}, {"1_1_2", 8, 20}, {"1_1_3", 10, 22},
};

struct Sale {
  const char* metaId;
  int quantity;
  int price;
};

// The first slots of each stall, in slot order: the bot at index i puts the goods from row i on.
const Sale kSales[] = {
    {"3_2_1", 5, 10},  // wheat
    {"3_2_2", 4, 20},  // corn
    {"3_1_1", 2, 40},  // bread
    {"3_2_1", 10, 18},
    {"3_2_2", 6, 28},
};
constexpr int kSlotsOnSale = 3;
constexpr int kSaleCount = static_cast<int>(sizeof(kSales) / sizeof(kSales[0]));

void addText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  if (object->HasMember(key)) object->RemoveMember(key);
  object->AddMember(rapidjson::Value(key, allocator), rapidjson::Value(text.c_str(), allocator), allocator);
}

void setNumber(rapidjson::Value* object, const char* key, int64_t value,
               rapidjson::Document::AllocatorType& allocator) {
  if (object->HasMember(key)) object->RemoveMember(key);
  object->AddMember(rapidjson::Value(key, allocator), rapidjson::Value(value), allocator);
}

rapidjson::Value& arrayMember(rapidjson::Value* object, const char* key,
                              rapidjson::Document::AllocatorType& allocator) {
  auto found = object->FindMember(key);
  if (found == object->MemberEnd() || !found->value.IsArray()) {
    if (found != object->MemberEnd()) object->RemoveMember(key);
    object->AddMember(rapidjson::Value(key, allocator), rapidjson::Value(rapidjson::kArrayType), allocator);
    found = object->FindMember(key);
  }
  return found->value;
}

}  // namespace

bool BotFarms::isBot(const std::string& userKey) {
  for (const Bot& bot : kBots)
    if (userKey == bot.userKey) return true;
  return false;
}

void BotFarms::build(const Bot& bot, int64_t now, rapidjson::Document* state) {
  const std::string key = bot.userKey;
  StarterFarm::build({key, "BOT" + key, 0, now}, state);
  auto& allocator = state->GetAllocator();
  rapidjson::Value& user = (*state)["user"];
  addText(&user, "user_name", bot.userName, allocator);
  addText(&user, "farm_name", std::string(bot.userName) + "'s Farm", allocator);
  setNumber(&user, "level", bot.level, allocator);

  int next = user.HasMember("obj_max_id") && user["obj_max_id"].IsInt() ? user["obj_max_id"].GetInt() : 1;
  rapidjson::Value& decorations = arrayMember(&(*state)["grid_objs"], "decorations", allocator);
  for (const Decoration& d : kDecorations) {
    rapidjson::Value record(rapidjson::kObjectType);
    addText(&record, "cid", key + "_" + std::to_string(next++), allocator);
    addText(&record, "meta_id", d.metaId, allocator);
    setNumber(&record, "pos_x", d.x, allocator);
    setNumber(&record, "pos_y", d.y, allocator);
    decorations.PushBack(record, allocator);
  }
  setNumber(&user, "obj_max_id", next, allocator);

  const int index = static_cast<int>(&bot - kBots);
  rapidjson::Value& slots = arrayMember(state, "shop_items", allocator);
  for (int position = 0; position < kSlotsOnSale; ++position) {
    const Sale& sale = kSales[(index + position) % kSaleCount];
    rapidjson::Value slot(rapidjson::kObjectType);
    addText(&slot, "cid", "bot_sale_" + std::to_string(position + 1), allocator);
    addText(&slot, "meta_id", sale.metaId, allocator);
    setNumber(&slot, "position", position, allocator);
    setNumber(&slot, "price", sale.price, allocator);
    setNumber(&slot, "unlock_level", 1, allocator);
    setNumber(&slot, "quantity", sale.quantity, allocator);
    setNumber(&slot, "status", ShopSaleStore::kOnSale, allocator);
    setNumber(&slot, "created_at", now, allocator);
    addText(&slot, "facebook_id", "", allocator);
    slots.PushBack(slot, allocator);
  }
}

bool BotFarms::ensure(PlayerStore* store, int64_t now, std::string* error) {
  error->clear();
  // Once the bots are stored a visit only reads.
  bool allStored = true;
  for (const Bot& bot : kBots) {
    Player found;
    if (store->findPlayer(bot.userKey, &found, error)) continue;
    if (!error->empty()) return false;
    allStored = false;
    break;
  }
  if (allStored) return true;
  // Looked up again inside the write: another visit may have stored them since the read.
  return store->inTransaction(
      [&](std::string* failure) {
        for (const Bot& bot : kBots) {
          Player found;
          if (store->findPlayer(bot.userKey, &found, failure)) continue;
          if (!failure->empty()) return false;
          rapidjson::Document state;
          build(bot, now, &state);
          Player player;
          player.userKey = bot.userKey;
          player.inviteCode = std::string("BOT") + bot.userKey;
          if (!store->createPlayer(player, state, now, failure)) {
            *failure = std::string("cannot store the bot ") + bot.userKey + ": " + *failure;
            return false;
          }
        }
        return true;
      },
      error);
}

}  // namespace devserver
