// Shared set-up of the achievement tests: the level tests' HUD, catalogue and level table, plus
// achievement rows (store 2, category 3) of every kind the manager tells apart, a manual server
// clock, and a manager of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "tests/levels/LevelFixture.h"
#include "tests/support/ServerClock.h"

namespace questtest {

// In display order: Wheat (code 2, only 3_1_1) and Shipper (code 14) share sorting order 1,
// Planter (code 1, any key), Rush (code 9, timed 60/30/30 minutes), Locked (code 1, from level
// 3). Left out: a timed row with a stage of 0 minutes and a row for app version 9 only.
inline const char* kPlanter = "2_3_1";
inline const char* kWheat = "2_3_2";
inline const char* kShipper = "2_3_3";
inline const char* kRush = "2_3_4";
inline const char* kLocked = "2_3_5";
inline const char* kBadTimer = "2_3_6";
inline const char* kFuture = "2_3_7";

class QuestTest : public leveltest::LevelTest {
 protected:
  static constexpr int64_t kStart = 1700000000;

  void SetUp() override {
    LevelTest::SetUp();
    answer("com/vrl/kitewing/modules/UtilHelper", "getAppVersion", "()F", 1.0f);
    testsupport::synchroniseServerClock(kStart);
    deviceStart_ = os::nowMillis() / 1000;
    user->setLevel(1);
    quests = engine::RefPtr<TKQuestManager>::adopt(new TKQuestManager());
    quests->populateSortedVGItems();
  }
  void TearDown() override {
    quests.reset();
    LevelTest::TearDown();
  }
  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    b.category(2, 3, "Achievements", false, "1,4,0,0");
    b.itemsTable(2, 3, "items", farmtest::ownColumnDeclarations<TKVGQuestItem, VGItem>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat3items (_id, _name, description, type, sub_type, count, item_key, reward_xp,"
          " reward_currency, reward_items, unlock_level, sorting_order, stage_timer, min_version, max_version) VALUES"
          " (1, 'Planter', 'Plant _', 1, 1, '1,2|2,4|3,6', '', '1,4|2,4|3,4', '1,2,50|2,1,3|3,2,70', '1,1_7_1', 1, 2,"
          "  NULL, 1, -1),"
          " (2, 'Wheat', 'Reap _', 2, 2, '1,2|2,4|3,6', '3_1_1', '1,1', '1,2,10', '', 1, 1, NULL, 1, -1),"
          " (3, 'Shipper', 'Ship _', 14, 1, '1,1|2,2|3,3', '', '', '1,2,5', '', 1, 1, NULL, 1, -1),"
          " (4, 'Rush', 'Collect _ in -', 9, 1, '1,6|2,6|3,6', '', '', '1,2,5', '', 1, 5, '1,60|2,30|3,30', 1, -1),"
          " (5, 'Locked', 'Plant _', 1, 1, '1,1|2,2|3,3', '', '', '', '', 3, 6, NULL, 1, -1),"
          " (6, 'Bad timer', 'x', 9, 1, '1,1|2,1|3,1', '', '', '', '', 1, 7, '1,10|2,0|3,5', 1, -1),"
          " (7, 'Future', 'x', 1, 1, '1,1|2,1|3,1', '', '', '', '', 1, 8, NULL, 9, -1)");
  }

  static KWRef<KWArray> array(const std::string& json) {
    return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
  }
  static KWRef<KWMap> map(const std::string& json) {
    return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  }
  // Moves the server clock to the time; the device clock moves with it, so timers see it pass.
  void at(int64_t seconds) { os::testing::setTimeMillis((deviceStart_ + seconds - kStart) * 1000); }
  // The banners on the HUD.
  int banners() const {
    int n = 0;
    for (engine::Node* child : app.findAll<engine::Node>(hud)) n += child->getTag() == kPopUpTagAchievementBanner;
    return n;
  }
  // "status/stage/count" of the key's model, or "none".
  std::string progress(const char* key) const {
    TKQuestModel* model = quests->getModelForKey(key);
    if (!model) return "none";
    return std::to_string(model->getStatus()) + "/" + std::to_string(model->getStage()) + "/" +
           std::to_string(model->getCount());
  }

  engine::RefPtr<TKQuestManager> quests;

 private:
  int64_t deviceStart_ = 0;
};

}  // namespace questtest
