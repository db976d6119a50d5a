// Shared set-up of the gift box tests: the HUD scene with a player, barn goods and crops (the
// shortage fixture), a gift catalogue of five gifts (store 2, category 9), the server clock at a
// fixed second in UTC, the app at version 1.5, and helpers that walk the postman to his end.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKPostManUI.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/GiftPopUp/TKGiftBoxAnimation.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Scene.h"
#include "platform/java/JavaSide.h"
#include "tests/shortage/ShortageFixture.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "tests/support/UtcTimeZone.h"
#include "virtual_goods/catalogue/VGItem.h"

namespace giftstest {

// 2027-01-15 08:00:00 UTC.
constexpr int64_t kNow = 1800000000;
// The spring gift is on offer from 07:00 up to 09:00 of that day.
constexpr int64_t kSpringStart = kNow - 3600;
constexpr int64_t kSpringEnd = kNow + 3600;

// Gifts by display order: spring (silo wheat), future (version 99), always (barn bread),
// decoration (an inventory item), broken (unreadable contents).
constexpr const char* kSpring = "2_9_2";
constexpr const char* kFuture = "2_9_3";
constexpr const char* kAlways = "2_9_1";
constexpr const char* kDecoration = "2_9_4";
constexpr const char* kBroken = "2_9_5";
constexpr const char* kInventoryItem = "1_1_9";
constexpr GridPoint kFirst = TKGiftManager::kFirstSpot;
constexpr GridPoint kSecond = TKGiftManager::kSecondSpot;
constexpr GridPoint kWaiting{-99, -99};

inline KWRef<KWArray> arrayOf(const std::string& json) {
  KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
  EXPECT_TRUE(array) << json;
  return array;
}

class GiftsTest : public shortagetest::ShortageTest {
 protected:
  void SetUp() override {
    ShortageTest::SetUp();
    utc_.emplace();
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    testsupport::synchroniseServerClock(kNow);
    writeGiftCatalogue();
    gifts()->reloadGiftMeta();
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  void TearDown() override {
    ShortageTest::TearDown();
    utc_.reset();
  }

  static TKGiftManager* gifts() { return TKGameState::sharedGameState()->getGiftManager(); }
  static TKVGGiftCatalogItem* gift(const char* key) { return gifts()->getGiftItemForKey(key); }
  static void buy(const char* key) { gifts()->handleGiftPurchase(gift(key)); }

  // Client id, meta id and cell of each box of the list, as "1 2_9_1 18,16".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    KWArray* list = gifts()->getGiftBoxes();
    for (int i = 0; list && i < list->count(); ++i) {
      auto* box = static_cast<TKGiftModel*>(list->getValueAtIndex(i));
      const GridPoint at = box->getLocation();
      out.push_back(box->getClientId() + " " + box->getMetaId() + " " + std::to_string(at.x) + "," +
                    std::to_string(at.y));
    }
    return out;
  }
  // The pending gift box records of the change set's put or delete map, as "cid x,y" or "cid".
  static std::vector<std::string> recorded(bool deletes) {
    TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
    KWMap* map = deletes ? delta->getDeleteDelatMap() : delta->getPutMap();
    auto* entries = map ? dynamic_cast<KWArray*>(map->getValueForKey("gift_boxes")) : nullptr;
    std::vector<std::string> out;
    for (int i = 0; entries && i < entries->count(); ++i) {
      auto* entry = dynamic_cast<KWMap*>(entries->getValueAtIndex(i));
      if (!entry) continue;
      std::string line = entry->getStringValueForKey("cid", "?");
      if (!deletes) {
        line += " " + std::to_string(entry->getIntValueForKey("pos_x", 0)) + "," +
                std::to_string(entry->getIntValueForKey("pos_y", 0));
      }
      out.push_back(line);
    }
    return out;
  }

  // Another farm object on the cell (one that records nothing), or none when it could not stand.
  TKUIGiftBox* occupy(GridPoint cell = kFirst) {
    KWRef<KWMap> map = KWMakeRef<KWMap>();
    KWRef<TKGiftModel> other = KWMakeRef<TKGiftModel>(map.get());
    other->setLocation(cell);
    TKUIGiftBox::addGiftBoxToGrid(other.get());
    return spriteAt(cell);
  }
  TKUIGiftBox* spriteAt(GridPoint cell) const {
    return dynamic_cast<TKUIGiftBox*>(controller->getGridController()->getUIObjectAtModelPoint(cell));
  }
  std::vector<TKGiftBoxAnimation*> openingPictures() const {
    return app.findAll<TKGiftBoxAnimation>(controller->getMainScene());
  }
  // Runs frames until the postman of the current delivery has left the farm layer; false when he
  // never does.
  bool walkUntilPostmanLeft() {
    engine::WeakPtr<TKPostManUI> walker = gifts()->isPostManBusy() ? gifts()->getPostMan() : nullptr;
    for (int frame = 0; frame < 40000; ++frame) {
      if (!walker || !walker->getParent()) return true;
      app.step(1, 10);
    }
    return false;
  }
  // The put-down-and-leave of one whole delivery: the box's sprite stands on its cell after it.
  void deliverOne() {
    ASSERT_TRUE(gifts()->isPostManBusy());
    ASSERT_TRUE(walkUntilPostmanLeft());
  }
  // Further rows of the gift table, each as ", (id, ...)" in its column order.
  virtual std::string moreGifts() const { return ""; }

 private:
  void writeGiftCatalogue() {
    const std::string path = app.folder() + "2.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2).category(2, 9, "Gifts", false, "1,4,0,0");
      b.itemsTable(2, 9, "items",
                   farmtest::ownColumnDeclarations<TKVGGiftCatalogItem, VGItem>({kVGLangugaeCodeEnglish}));
      b.sql(R"(INSERT INTO store2cat9items (_id, _name, description, no_of_vouchers, gems_awarded, start_time,
               end_time, display_order, probabilities, min_version, max_version) VALUES
        (1, 'Always', 'Bread', 2, 5, NULL, NULL, 3,
         '[{"meta_id":"3_1_1","probability":100,"type":1,"quantity":2}]', 1.0, -1),
        (2, 'Spring', 'Wheat', 3, 3, '2027-01-15 07:00:00', '2027-01-15 09:00:00', 1,
         '[{"meta_id":"3_2_1","probability":100,"type":1,"quantity":4}]', 1.0, -1),
        (3, 'Future', 'Later', 1, 1, NULL, NULL, 2,
         '[{"meta_id":"3_1_1","probability":100,"type":1,"quantity":1}]', 99.0, -1),
        (4, 'Decoration', 'Fence', 4, 2, NULL, NULL, 4,
         '[{"meta_id":"1_1_9","probability":100,"type":2,"quantity":1}]', 1.0, 2.0),
        (5, 'Broken', 'Nothing', 1, 6, NULL, NULL, 5, '[{"meta_id":', 1.0, -1))" +
            moreGifts() + ";");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  std::optional<testsupport::UtcTimeZone> utc_;
};

}  // namespace giftstest
