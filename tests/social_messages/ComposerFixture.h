// Shared set-up of the message composer tests: the posting fixture's player u77 on the scripted
// network, the message constants at their defaults, texts for the composers' keys, a goods
// catalogue with five barn goods and two silo goods, linked users of every relation the composers
// tell apart, and the partner SDK's events read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace composertest {

// Barn goods 3_1_1 to 3_1_5 ("good1" ...), silo goods 3_2_1 and 3_2_2 ("grain1", "grain2").
inline std::string barnGood(int id) { return "3_1_" + std::to_string(id); }
inline std::string siloGood(int id) { return "3_2_" + std::to_string(id); }

inline const char* kTexts = R"({"SOCIAL_MSG_TITLE_TEXT": "Write to a neighbour",
  "SOCIAL_MSG_CANNED_BUTTON_TEXT": "Own words", "SOCIAL_MSG_CANNED_DEFAULT_TEXT": "Pick a good",
  "SOCIAL_MSG_CANNED_MSG_TEXT": "%s, I have %s to spare!", "SOCIAL_MSG_CUSTOM_DEFAULT_TEXT": "Type here",
  "SOCIAL_MSG_SENDING": "Sending", "SOCIAL_MSG_SUCCESS": "Sent!", "SOCIAL_MSG_FAILED": "Not sent",
  "SOCIAL_MSG_RESEND_MSG_TEXT": "wait %s min to write %s", "SOCIAL_MSG_RESEND_MSG_TEXT_SEC": "wait %s s to write %s"})";

// The message constants at their defaults: fetch and resend intervals 70 s, expiry after 30 days
// once there are 50.
inline void useDefaultMessageConstants() {
  KWRef<KWMap> configuration = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {}, "GameConfig": {}, "CustomConfig": {}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
  ASSERT_EQ(TKGameConstants::sharedGameConstants()->getSocialMsgSentInterval(), 70);
}

class ComposerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    useDefaultMessageConstants();
    KWFileUtil::writeStringToFile(kTexts, tempDir() + "texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
    // A Facebook friend, a followed player, a follower, game friends (made and invited) and a row
    // without an id.
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users VALUES ('fb1', 'Bob', 'fb', 5, 1, 1, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f3', 'Ann', '', 5, 3, 3, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f4', 'Cy', '', 5, 4, 4, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('g7', 'Dee', '', 5, 7, 7, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('g8', 'Eve', '', 5, 8, 8, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('', 'Nobody', '', 5, 7, 9, 1, 0)"));
    writeCatalogue();
    // The barn and the silo on the own farm, so goods are counted; thumbnails resolve.
    for (auto [cid, type] : {std::pair{"3", kObjectTypeBarn}, std::pair{"2", kObjectTypeSilo}}) {
      KWRef<TKStorage> building = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, "1_7_1", type);
      building->setCurrentCapacity(50);
      state()->getOwnFarmManager()->addObject(building.get(), type);
    }
    std::filesystem::create_directories(tempDir() + "assets");
    std::filesystem::copy_file(std::string(FARM_RESOURCES_DIR) + "/base.png", tempDir() + "assets/base.png");
    script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", true);
    manager = state()->getPopUpManager();
    hud = TKControlLayer::sharedControlLayer();
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    TKAnalyticsManager::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    VGObject::freeAccessMap();
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  // The linked user of the id, read from the game database as the social panel reads it.
  KWRef<TKSocialModelTwo> linked(const std::string& id) {
    KWRef<KWArray> rows = KWRef<KWArray>::adopt(TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialModelTwo>(
        "SELECT * FROM social_linked_users WHERE cid = ?", {id}));
    EXPECT_TRUE(rows && rows->count() == 1) << id;
    if (!rows || rows->count() != 1) return {};
    return KWRef<TKSocialModelTwo>::retain(static_cast<TKSocialModelTwo*>(rows->getValueAtIndex(0)));
  }
  static void hold(const std::string& key, int count) {
    ASSERT_TRUE(TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, count));
  }

  // The fields of each event of the id that the partner SDK got.
  std::vector<KWRef<KWMap>> events(const std::string& id) {
    app.advanceSeconds(0.2);
    std::vector<KWRef<KWMap>> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      if (call.args[0].asString() == id)
        out.push_back(KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString())));
    return out;
  }
  // The bubble drifting up over the HUD, or empty.
  std::string bubble() {
    auto* label =
        dynamic_cast<engine::LabelTTF*>(hud->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    return label ? label->getString() : "";
  }
  void clearBubble() { hud->getContainerNode()->removeChildByTag(TKMainController::kBubbleLabelTag, true); }
  size_t sends() {
    size_t count = 0;
    for (const javaside::JavaCall& call : script().calls("fetch"))
      if (call.args[0].asString().find("/messages/send") != std::string::npos) ++count;
    return count;
  }

  TKPopUpManager* manager = nullptr;
  TKControlLayer* hud = nullptr;

 private:
  void writeCatalogue() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string goods = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "crops", false, "1,2,0,0").category(3, 2, "grains", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(english));
      for (int id = 1; id <= 5; ++id) {
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_) VALUES (" + std::to_string(id) + ", 'good" +
              std::to_string(id) + "', 1)");
      }
      for (int id = 1; id <= 2; ++id) {
        b.sql("INSERT INTO store3cat2prods (_id, _name, storage_type_) VALUES (" + std::to_string(id) + ", 'grain" +
              std::to_string(id) + "', 2)");
      }
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(goods, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    ASSERT_NE(VGObject::getObjectForKey(siloGood(2)), nullptr);
  }

  TKAnalyticsHooks savedHooks_;
};

}  // namespace composertest
