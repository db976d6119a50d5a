// The starter farm as a table of placed objects, holding what the guided tutorial's steps use.
#include "StarterFarm.h"

#include <utility>
#include <vector>

namespace devserver {
namespace {

struct PlacedObject {
  const char* section;  // grid section; a single record for barn, silo and shop
  const char* metaId;   // catalogue item key
  int x;
  int y;
  const char* fixedCid;  // the game's own id for fixed objects, else numbered from the user key
  bool single;           // the section holds one record, not a list
  const char* cropKey;   // a plow patch's ripe crop, or none
};

// The first crop; ripe after this many seconds.
constexpr const char* kWheat = "3_2_1";
constexpr int64_t kWheatGrowingSeconds = 120;

const PlacedObject kStarterObjects[] = {
    {"barn", "1_7_1", 18, 8, "3", true, nullptr},  // the barn's and the silo's ids are their goods' storage ids
    {"silo", "1_7_2", 22, 8, "2", true, nullptr},
    {"shop", "1_9_1", 26, 16, nullptr, true, nullptr},
    // Six ripe wheat patches: the tutorial harvests six crops, then sows the six patches again.
    {"patches", "1_3_1", 12, 14, nullptr, false, kWheat},
    {"patches", "1_3_1", 14, 14, nullptr, false, kWheat},
    {"patches", "1_3_1", 16, 14, nullptr, false, kWheat},
    {"patches", "1_3_1", 12, 16, nullptr, false, kWheat},
    {"patches", "1_3_1", 14, 16, nullptr, false, kWheat},
    {"patches", "1_3_1", 16, 16, nullptr, false, kWheat},
    // The empty chicken coop the tutorial's three chickens are bought into.
    {"habitats", "1_2_1", 8, 22, nullptr, false, nullptr},
    {"featured_items", "1_3_4", 32, 22, "4", false, nullptr},
    {"featured_items", "1_3_6", 22, 12, nullptr, false, nullptr},
    // The orders board the tutorial's truck delivers from, by the road's bend, where it hides
    // no other object.
    {"featured_items", "1_3_3", 30, 10, nullptr, false, nullptr},
    {"obstacles", "1_8_1", 22, 19, nullptr, false, nullptr},
    {"obstacles", "1_8_1", 12, 20, nullptr, false, nullptr},
    {"obstacles", "1_8_2", 15, 10, nullptr, false, nullptr},
    {"expansions", "1_10_1", 4, 38, nullptr, false, nullptr},
    {"expansions", "1_10_2", 14, 38, nullptr, false, nullptr},
};

struct StoredGood {
  const char* section;
  const char* storageId;  // the barn's or the silo's id
  const char* metaId;
  int count;
};

// The goods the tutorial's steps take: in the barn the feed of its three chickens, one each, and
// the cherry its fixed first order asks for; in the silo the corn that, with two of the harvested
// wheat, makes the chicken feed queued in the feed mill.
const StoredGood kStarterGoods[] = {
    {"barn_items", "3", "3_1_3", 3},
    {"barn_items", "3", "3_4_2", 1},
    {"silo_items", "2", "3_2_2", 1},
};

// The sale slots of the starter stall.
constexpr int kStarterStallSlots = 3;

// Sections present from the start, empty.
const char* const kEmptyArraySections[] = {"barn_items", "silo_items",       "orders",        "inventory",
                                           "animals",    "maker_operations", "maker_outputs", "npc_visitors",
                                           "tree_revival"};
const char* const kEmptyGridSections[] = {"trees", "decorations", "makers"};

struct UserField {
  const char* key;
  int64_t value;
};

// The user record's numbers; coins and gems are the starting balances. Nothing of the tutorial
// is done, so a new player starts with the opening story.
const UserField kUserNumbers[] = {
    {"vouchers", 0},       {"vouchers_ts", 0},           {"xp", 0},
    {"coins", 500},        {"bucks", 25},                {"session_num", 0},
    {"log_count", 0},      {"level", 1},                 {"offerbucks", 0},
    {"offercoins", 0},     {"tutorial_step", 0},         {"tutorial_completion_flag", 0},
    {"tutorial_completion_flag2", 0}, {"deductedcoins", 0}, {"deductedbucks", 0},
    {"purchasedbucks", 0}, {"purchasedcoins", 0},        {"tutorial_substep", 0},
    {"tool_gen_count", 0},
};
const char* const kUserTexts[] = {"user_name", "farm_name", "facebook_id", "device_token", "facebook_name"};

void addText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  object->AddMember(rapidjson::StringRef(key), rapidjson::Value(text.c_str(), allocator), allocator);
}

rapidjson::Value placedRecord(const PlacedObject& object, const std::string& cid, int64_t now,
                              rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value record(rapidjson::kObjectType);
  addText(&record, "cid", cid, allocator);
  addText(&record, "meta_id", object.metaId, allocator);
  record.AddMember("pos_x", object.x, allocator);
  record.AddMember("pos_y", object.y, allocator);
  if (object.cropKey) {
    addText(&record, "crop_id", object.cropKey, allocator);
    record.AddMember("orientation", 0, allocator);
    record.AddMember("started_at", now - kWheatGrowingSeconds, allocator);
  }
  return record;
}

}  // namespace

void StarterFarm::build(const NewPlayer& player, rapidjson::Document* state) {
  state->SetObject();
  rapidjson::Document::AllocatorType& allocator = state->GetAllocator();

  rapidjson::Value grid(rapidjson::kObjectType);
  for (const char* section : kEmptyGridSections)
    grid.AddMember(rapidjson::StringRef(section), rapidjson::Value(rapidjson::kArrayType), allocator);
  int next = 1;
  for (const PlacedObject& object : kStarterObjects) {
    std::string cid = object.fixedCid ? object.fixedCid : player.userKey + "_" + std::to_string(next++);
    rapidjson::Value record = placedRecord(object, cid, player.now, allocator);
    if (object.single) {
      if (std::string(object.section) == "shop") {
        // A new stall: facing 0, three sale slots, no further slot unlocked.
        record.AddMember("orientation", 0, allocator);
        record.AddMember("cash_upgrade_stage", 0, allocator);
        record.AddMember("friends_upgrade_stage", 0, allocator);
        record.AddMember("available_slots", kStarterStallSlots, allocator);
      } else {
        // A new building: its capacity and level.
        record.AddMember("capacity", 50, allocator);
        record.AddMember("curr_stage", 1, allocator);
      }
      grid.AddMember(rapidjson::StringRef(object.section), record, allocator);
      continue;
    }
    auto it = grid.FindMember(object.section);
    if (it == grid.MemberEnd()) {
      grid.AddMember(rapidjson::StringRef(object.section), rapidjson::Value(rapidjson::kArrayType), allocator);
      it = grid.FindMember(object.section);
    }
    it->value.PushBack(record, allocator);
  }

  std::vector<std::pair<const char*, rapidjson::Value>> goods;
  for (const StoredGood& good : kStarterGoods) {
    rapidjson::Value record(rapidjson::kObjectType);
    addText(&record, "cid", player.userKey + "_" + std::to_string(next++), allocator);
    addText(&record, "meta_id", good.metaId, allocator);
    addText(&record, "storage_id", good.storageId, allocator);
    record.AddMember("count", good.count, allocator);
    goods.emplace_back(good.section, std::move(record));
  }

  rapidjson::Value user(rapidjson::kObjectType);
  addText(&user, "cid", player.userKey, allocator);
  addText(&user, "invite_code", player.inviteCode, allocator);
  addText(&user, "language", "en", allocator);
  for (const char* key : kUserTexts) addText(&user, key, "", allocator);
  for (const UserField& field : kUserNumbers) user.AddMember(rapidjson::StringRef(field.key), field.value, allocator);
  user.AddMember("updated", player.now, allocator);
  user.AddMember("created", player.now, allocator);
  user.AddMember("platform", player.platform, allocator);
  user.AddMember("obj_max_id", next, allocator);
  user.AddMember("is_facebook_connected", false, allocator);

  state->AddMember("user", user, allocator);
  state->AddMember("user_info", rapidjson::Value(rapidjson::kObjectType), allocator);
  for (const char* section : kEmptyArraySections)
    state->AddMember(rapidjson::StringRef(section), rapidjson::Value(rapidjson::kArrayType), allocator);
  for (auto& good : goods) (*state)[good.first].PushBack(good.second, allocator);
  state->AddMember("grid_objs", grid, allocator);
}

}  // namespace devserver
