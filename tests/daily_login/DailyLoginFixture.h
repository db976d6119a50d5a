// Shared set-up of the daily-login tests: the HUD scene with a player at a chosen level, a
// catalogue with the card game's row "2_10_1" (store 2) and goods, tools and upgrade parts (store
// 3), the barn and the silo, the game's texts for the callouts, the server clock, a seeded random
// source, and the currency records and partner SDK events read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGDailyLoginBonus.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGObstacleProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/TKDailyLogin/TKDailyLoginLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "tests/hud/HudFixture.h"
#include "platform/os/os.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace dailylogintest {

constexpr int64_t kNow = 1800000000;
// Visible at level 1: two goods, the two obstacle tools and six upgrade parts.
inline const char* kBread = "3_1_1";
// A key is store, category and product id, matching the rows of writeGoods(): this one is store 3,
// category 2, product 1. Renumbering a row there means changing these keys too.
inline const char* kWheat = "3_2_1";
inline const char* kAxe = "3_5_2";
inline const char* kDynamite = "3_5_1";

// The columns of the row "2_10_1"; the defaults deal twelve cards at level 1.
struct Row {
  // The row also gets one gems and one coins entry, fixed in writeConfiguration(), so the defaults
  // make 2 + 2 + 6 + 1 + 1 = 12 cards; with upgrades at 3 there are nine.
  int plays = 3, goods = 2, tools = 2, upgrades = 6;
  // The default weights add up to 100, so each reads as a percentage.
  int goodsWeight = 40, toolsWeight = 25, upgradesWeight = 10, gemsWeight = 5, coinsWeight = 20;
  int coinBase = 10;
  // Equal bounds leave the random factor no width, so the coin amount does not vary between draws.
  double coinMin = 1.0, coinMax = 1.0;
  // This text and the costs are pasted between single quotes in the INSERT, so a value must not
  // contain a single quote itself.
  const char* gems = "[3,4]";
  const char* costs = "[2,4,8]";
};

// SetUp prepares the player, buildings and texts but no catalogue: a test calls writeCatalogue()
// with the row it wants before it deals or opens the card game. The reading helpers then look at
// the layer, the log and the recorded calls.
class DailyLoginTest : public hudtests::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Copied before the currency listener is attached, so that TearDown can put back the hooks as
    // they were.
    savedHooks_ = TKAnalyticsHooks::shared();
    hudtests::hearCurrencyRecords(&currencyLog_);
    // The app version decides which products exist: at 1.5 the goods with a minimum of 1.0 are in
    // and corn with 9.0 is out.
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 1.5f);
    testsupport::synchroniseServerClock(kNow);
    // A fixed seed gives the same draws in each run; a change in the number or order of random
    // calls changes the cards that tests see.
    os::srand48(7);
    writeTexts();
    addBuilding("3", "1_7_1", kObjectTypeBarn);
    addBuilding("2", "1_7_2", kObjectTypeSilo);
    // Reset after the buildings are added, so that the set-up leaves no pending changes behind for
    // a test to find.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    // Has to come last: dailyLogins() counts lines in the whole log, so its count starts from
    // here.
    os::testing::clearLog();
  }
  // The fixture gives up its own building references first, then the managers are purged, and the
  // base class is torn down last. The hooks are restored because the listener writes into
  // currencyLog_, which dies with the fixture.
  void TearDown() override {
    buildings_.clear();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKDeltaManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    KWLocaleManager::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks_;
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  // The catalogue; without the row store 2 holds no card game.
  void writeCatalogue(const Row& row, bool withRow = true, bool withGoods = true) {
    // Store 2 is written even without the row, so its table exists but is empty. Without goods,
    // store 3 is not written at all.
    writeConfiguration(row, withRow);
    if (withGoods) writeGoods();
  }

  // A popup dealt for the player's level, not on screen (no layout read).
  static engine::RefPtr<TKDailyLoginLayer> dealt() {
    // Adopting takes over the reference that new creates; retaining it as well would leave one too
    // many and leak the layer.
    engine::RefPtr<TKDailyLoginLayer> layer = engine::RefPtr<TKDailyLoginLayer>::adopt(new TKDailyLoginLayer());
    layer->init();
    layer->populateSelectedItems();
    layer->loadGridObjectArray();
    return layer;
  }

  // Reads the cards in grid order as entry texts. The array shrinks as picks are revealed, so this
  // is what remains and not always the full deal.
  static std::vector<std::string> deck(TKDailyLoginLayer* layer) {
    std::vector<std::string> out;
    for (int i = 0; i < layer->getGridObjectArray()->count(); ++i)
      out.push_back(layer->getGridObjectArray()->getStringValueAtIndex(i, ""));
    return out;
  }
  // The entries of one kind still to be drawn.
  static std::vector<std::string> kind(TKDailyLoginLayer* layer, const char* name) {
    std::vector<std::string> out;
    // The cast gives null for a missing name or a value that is not a map, so the result is then
    // empty, the same as for a kind that is used up.
    auto* entries = dynamic_cast<KWMap*>(layer->getItemsMapForType()->getValueForKey(name));
    if (entries)
      for (const auto& entry : *entries) out.push_back(entry.first.str());
    return out;
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  // Daily logins told to the achievements (action 19) since the set-up.
  static int dailyLogins() {
    const std::string log = os::testing::logText(), line = "TKQuestManager:: action 19 for";
    int count = 0;
    // The search resumes one character after the last hit and ends at npos, so each logged line
    // counts once.
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  static uint32_t useTime() { return TKGameState::sharedGameState()->getUserStats()->getDailyLoginUseTime(); }

  // The currency records so far ("amount reason"), once delivered.
  std::vector<std::string> currencyLog() {
    // Reading the records moves the game on by 0.2 seconds so that queued ones arrive; a test that
    // checks exact timing has to allow for it.
    app.advanceSeconds(0.2);
    return currencyLog_;
  }
  // The partner SDK's events with their field text, "ID {fields}".
  std::vector<std::string> events(const std::string& prefix) {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) {
      const std::string id = call.args[0].asString();
      // Only the start of the id is compared, so a short prefix gathers several events:
      // LOGINBONUSGEMS would match both the offer and the use event. Pass the full id to count one
      // kind.
      if (id.rfind(prefix, 0) == 0) out.push_back(id + " " + call.args[1].asString());
    }
    return out;
  }

 private:
  void writeTexts() {
    const std::string path = app.writeFile(
        "kw_local_test", R"({"DAILY_WELCOME_TEXT":"Welcome back","DAILY_PICK_CARD_TEXT":"Pick a card",)"
                         R"("DAILY_TRY_AGAIN_TEXT":"%d cards left","DAILY_END_OF_DAY":"See you tomorrow",)"
                         R"("DAILY_TAP_TO_CLAIM_TEXT":"Tap to claim %s","GEMS":"gems","COINS_TEXT":"coins"})");
    // The texts are read through the desktop's file helper.
    script().useDesktop(javaside::kCoreHelper);
    KWLocaleManager::sharedInstance()->configure(path);
    // Proves that the file was really read before a test relies on its texts. A failed ASSERT
    // leaves only this function, so the rest of SetUp still runs, but the test body does not.
    ASSERT_EQ(KWLocaleManager::sharedInstance()->getValueForKey("GEMS"), "gems");
  }

  void addBuilding(const char* cid, const char* key, tk_kObjectType type) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
    // Set by hand, as no storage catalogue is loaded here to supply a capacity.
    record->setCurrentCapacity(100);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(record.get(), type);
    // Keeps a reference of the fixture's own, which TearDown releases before the storage managers
    // go.
    buildings_.push_back(record);
  }

  void writeConfiguration(const Row& r, bool withRow) {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string path = app.folder() + "2.sqlite";
    {
      // The inner block ends the builder's life before the file is read back below.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration");
      b.categoriesTable(2).category(2, 10, "Daily login", true);
      b.itemsTable(2, 10, "items", farmtest::ownColumnDeclarations<TKVGDailyLoginBonus, VGItem>(english));
      if (withRow) {
        // Item 1 of category 10 in store 2 is what makes the key "2_10_1". The values must stay in
        // the order of the column list; the literal 1, 1 after the upgrades are the gems and coins
        // counts.
        b.sql("INSERT INTO store2cat10items (_id, _name, premium_plays_day, number_of_goods_items, "
              "number_of_tools_items, number_of_expansion_items, number_of_gems_items, number_of_coins_items, "
              "prob_goods, prob_tools, prob_expansions, prob_gems, prob_coins, coin_base_amount, coin_rand_min, "
              "coin_rand_max, gems_amount, premium_cost_list) VALUES (1, 'Daily login', " +
              std::to_string(r.plays) + ", " + std::to_string(r.goods) + ", " + std::to_string(r.tools) + ", " +
              std::to_string(r.upgrades) + ", 1, 1, " + std::to_string(r.goodsWeight) + ", " +
              std::to_string(r.toolsWeight) + ", " + std::to_string(r.upgradesWeight) + ", " +
              std::to_string(r.gemsWeight) + ", " + std::to_string(r.coinsWeight) + ", " + std::to_string(r.coinBase) +
              ", " + std::to_string(r.coinMin) + ", " + std::to_string(r.coinMax) + ", '" + r.gems + "', '" + r.costs +
              "')");
      }
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  void writeGoods() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string path = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      // The category numbers are the middle part of the product keys: 1 for goods, 2 for crops,
      // and 5 for obstacle tools and upgrade parts together.
      b.categoriesTable(3).category(3, 1, "goods", false).category(3, 2, "crops", false).category(3, 5, "tools", false);
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(english));
      b.productsTable(3, 5, farmtest::ownColumnDeclarations<TKVGObstacleProduct, VGProduct>(english));
      // Shared by the three inserts below, so a column added here needs a value in each of their
      // rows. A maximum version of -1 sets no upper limit.
      const char* columns = " (_id, _name, storage_type_, _visible_from_level, _is_active, _min_version, _max_version)";
      // Cake comes at level 3; corn needs a later app version.
      b.sql(std::string("INSERT INTO store3cat1prods") + columns +
            " VALUES (1, 'Bread', 1, 1, 1, 1.0, -1), (2, 'Cake', 1, 3, 1, 1.0, -1)");
      b.sql(std::string("INSERT INTO store3cat2prods") + columns +
            " VALUES (1, 'Wheat', 2, 1, 1, 1.0, -1), (2, 'Corn', 2, 1, 1, 9.0, -1)");
      // Ids 1 and 2 are the obstacle tools and 3 to 8 the six upgrade parts of the default row.
      // The deed is visible from level 5 only, so a level 1 deal must not contain it.
      b.sql(std::string("INSERT INTO store3cat5prods") + columns +
            " VALUES (1, 'Dynamite', 1, 1, 1, 1.0, -1), (2, 'Axe', 1, 1, 1, 1.0, -1), (3, 'Nails', 1, 1, 1, 1.0, -1),"
            " (4, 'Plank', 1, 1, 1, 1.0, -1), (5, 'Screws', 1, 1, 1, 1.0, -1), (6, 'Bolt', 1, 1, 1, 1.0, -1),"
            " (7, 'Tape', 1, 1, 1, 1.0, -1), (8, 'Paint', 1, 1, 1, 1.0, -1), (9, 'Deed', 1, 5, 1, 1.0, -1)");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  TKAnalyticsHooks savedHooks_;
  std::vector<KWRef<TKStorage>> buildings_;
  // SetUp hands out this vector's address and the listener appends to it; currencyLog() returns a
  // copy, so a test's list does not grow afterwards.
  std::vector<std::string> currencyLog_;
};

}  // namespace dailylogintest
