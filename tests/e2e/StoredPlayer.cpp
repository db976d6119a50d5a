/*
 * Builds a player's saved state as JSON, stores it in a server database, and offers helpers to
 * query a database and to read or move a shared clock. buildPastTheTutorial fills the document
 * first; standTrainAtStation and addWitheredTree then edit it in memory, so their changes reach
 * the database only if made before storePlayerState.
 */
#include "tests/e2e/StoredPlayer.h"

#include <sqlite3.h>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "devserver/PlayerStore.h"
#include "devserver/StarterFarm.h"
#include "platform/os/SharedClock.h"
#include "tests/e2e/PastTutorial.h"

namespace e2e {
namespace {

void replaceSection(rapidjson::Document* state, const char* name, const std::string& json) {
  rapidjson::Document parsed;
  parsed.Parse(json.c_str());
  EXPECT_FALSE(parsed.HasParseError()) << name;
  // AddMember would leave a duplicate name, so the old section goes first. The parsed value is
  // copied with state's allocator because parsed dies on return; name is kept by pointer and must
  // outlive state.
  state->RemoveMember(name);
  state->AddMember(rapidjson::StringRef(name), rapidjson::Value(parsed, state->GetAllocator()),
                   state->GetAllocator());
}

}  // namespace

void buildPastTheTutorial(const std::string& userKey, const std::string& inviteCode, int64_t now,
                          rapidjson::Document* state) {
  devserver::StarterFarm::build({userKey, inviteCode, 0, now}, state);
  finishGuidedTutorial(&(*state)["user"], state->GetAllocator());
  // Step n has bit n - 32 here. The first mask sets the bits up to the dead-tree step's, the
  // second clears those below the gift-catalogue step's: steps 34 to 37 would give 63 & ~3 = 60,
  // bits 2 to 5.
  constexpr uint32_t kIntrosSeen =
      ((1u << (kTutorialStepDeadTreeIntro - 31)) - 1) & ~((1u << (kTutorialStepGiftCatalogIntro - 32)) - 1);
  (*state)["user"]["tutorial_completion_flag2"].SetInt(static_cast<int32_t>(kIntrosSeen));
}

::testing::AssertionResult storePlayerState(const std::string& database, const std::string& userKey,
                                            const std::string& inviteCode, const rapidjson::Document& state,
                                            int64_t now) {
  devserver::PlayerStore store;
  std::string error;
  if (!store.open(database, &error)) return ::testing::AssertionFailure() << error;
  devserver::Player player;
  player.userKey = userKey;
  player.inviteCode = inviteCode;
  if (!store.createPlayer(player, state, now, &error)) return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

void standTrainAtStation(rapidjson::Document* state, const std::string& userKey, int64_t arrivedAt,
                         const std::string& carsMap) {
  rapidjson::Value& user = (*state)["user"];
  user["level"].SetInt(2);  // the catalogue's train_unlockLevel
  // The OR keeps intros already marked; buildPastTheTutorial overwrites this whole word, so it has
  // to run earlier.
  user["tutorial_completion_flag2"].SetInt(user["tutorial_completion_flag2"].GetInt() |
                                           (int32_t{1} << (kTutorialStepTrainIntro - 32)));
  // carsMap is spliced in as it stands, so it must itself be valid JSON.
  replaceSection(state, "train",
                 R"({"cid": "1", "arrived_at": )" + std::to_string(arrivedAt) +
                     R"(, "session_num": 1, "departed_at": 0, "help_used_count": 0, "reward_xps": 12,)"
                     R"( "reward_vouchers": 0, "reward_train_points": 20, "train_cars_map": )" +
                     carsMap + "}");
  std::string orders = "[";
  for (int i = 0; i < 9; ++i)
    orders += std::string(i ? ", " : "") + R"({"state": 0, "meta_id": "3_2_1", "cid": ")" + std::to_string(i) +
              R"(", "user_id": ")" + userKey + R"(", "session_num": 1, "count": 2, "reward_xps": 4,)"
              R"( "reward_coins": 20, "reward_train_points": 1})";
  replaceSection(state, "train_orders", orders + "]");
}

void addWitheredTree(rapidjson::Document* state, const std::string& cid, int x, int y) {
  auto& allocator = state->GetAllocator();
  rapidjson::Value record(rapidjson::kObjectType);
  // The cid is copied, as the caller's string may not outlive state; the literals are only
  // referenced.
  record.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
  record.AddMember("meta_id", "1_5_2", allocator);
  record.AddMember("pos_x", x, allocator);
  record.AddMember("pos_y", y, allocator);
  record.AddMember("harvest_count", 4, allocator);  // all the harvests the tree bears
  record.AddMember("started_at", 1, allocator);
  (*state)["grid_objs"]["trees"].PushBack(record, allocator);
}

int64_t queryCount(const std::string& file, const std::string& query) {
  sqlite3* db = nullptr;
  sqlite3_stmt* row = nullptr;
  int64_t value = -1;
  // The chain stops at the first failing call, leaving -1 when no row was read.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, query.c_str(), -1, &row, nullptr) == SQLITE_OK && sqlite3_step(row) == SQLITE_ROW)
    value = sqlite3_column_int64(row, 0);
  // The statement goes first, since sqlite3_close refuses a connection with one still open; both
  // calls accept null.
  sqlite3_finalize(row);
  sqlite3_close(db);
  return value;
}

::testing::AssertionResult readClockSeconds(const std::string& clockFile, int64_t* seconds) {
  int64_t millis = 0;
  std::string error;
  // A failed read leaves *seconds untouched; otherwise the fraction is dropped, so 1999 ms gives
  // 1.
  if (!os::SharedClock(clockFile).read(&millis, &error)) return ::testing::AssertionFailure() << error;
  *seconds = millis / 1000;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult moveClockOn(const std::string& clockFile, int64_t seconds) {
  int64_t millis = 0;
  std::string error;
  os::SharedClock clock(clockFile);
  // The target counts from the reading: 12000 ms moved on by 5 s gives 17000. A failed read skips
  // the advance.
  if (!clock.read(&millis, &error) || !clock.advanceTo(millis + seconds * 1000, &millis, &error))
    return ::testing::AssertionFailure() << error;
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
