// Shared set-up of the rewarded video tests: the HUD's farm scene over the scripted Java side on
// the manual clock, a configuration store with five characters (category 8), the two ticket
// colours (category 12, with pictures) and the four newspaper offers (category 13), the analytics
// events and currency records heard through the partner SDK, and the video's availability.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKVGNpcVisitor.h"
#include "Classes/Backend/Models/TKVGVideoAdsNewspaper.h"
#include "Classes/Backend/Models/TKVGVideoAdsTicket.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/UI/VideoAds/TKUIVideoAdsTicket.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/java/HayzapAds.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/ServerClock.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGItem.h"

namespace videoads {

constexpr int64_t kNow = 1800000000;
constexpr int32_t kYellowGems = 3;
constexpr int32_t kRedGems = 6;
constexpr int32_t kTicketInterval = 43200;

class VideoAdsTest : public hudtests::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    testsupport::synchroniseServerClock(kNow);
    savedHooks_ = TKAnalyticsHooks::shared();
    hudtests::hearCurrencyRecords(&currencyLog);
    writeCatalogue(1, 1);
    configure(R"({"video_ticket_unlock_level": 3})");
    setVideoAvailable(true);
    user->setLevel(3);
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    TKAnalyticsManager::purgeSharedInstance();
    VGObject::freeAccessMap();
    HudTest::TearDown();
  }

  // The configuration store with the two colours' weights and the spawn intervals of the tickets
  // and of the newspaper offers; the pictures of both colours.
  void writeCatalogue(int yellowWeight, int redWeight, int32_t ticketInterval = kTicketInterval,
                      int32_t offerInterval = 100) {
    VGObject::freeAccessMap();
    const std::string path = app.folder() + "configuration.sqlite";
    std::filesystem::remove(path);
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2);
      b.category(2, 8, "Characters", true, "1,4,0,0");
      b.category(2, 12, "Tickets", true, "1,4,0,0");
      b.category(2, 13, "Offers", true, "1,4,0,0");
      const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
      b.itemsTable(2, 8, "items", farmtest::ownColumnDeclarations<TKVGNpcVisitor, VGItem>(en));
      b.itemsTable(2, 12, "items", farmtest::ownColumnDeclarations<TKVGVideoAdsTicket, VGItem>(en));
      b.itemsTable(2, 13, "items", farmtest::ownColumnDeclarations<TKVGVideoAdsNewspaper, VGItem>(en));
      b.sql("INSERT INTO store2cat8items (_id, _name) VALUES (1, 'Ann'), (2, 'Ben'), (3, 'Cat'), (4, 'Dan'),"
            " (5, 'Eve');");
      const std::string ticket = std::to_string(ticketInterval), offer = std::to_string(offerInterval);
      b.sql("INSERT INTO store2cat12items (_id, _name, _resource_info, probability, reward_gems, spawn_time) VALUES"
            " (1, 'Yellow', '1,1,0,0', " + std::to_string(yellowWeight) + ", 3, " + ticket + "),"
            " (2, 'Red', '1,1,0,0', " + std::to_string(redWeight) + ", 6, " + ticket + ");");
      b.sql("INSERT INTO store2cat13items (_id, _name, meta_id, probability, spawn_time, quantity) VALUES"
            " (1, 'Free wheat', '3_2_1', 50, " + offer + ", 10), (2, 'Free corn', '3_2_2', 50, " + offer + ", 8),"
            " (3, 'Free eggs', '3_4_2', 50, " + offer + ", 5), (4, 'Free feed', '3_1_2', 50, " + offer + ", 6);");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGConfigurationStore>(path, 2).code, kKWSqliteStatusOK);
    for (const char* colour : {"yellow", "red"}) {
      const std::string row = std::string(colour) == "yellow" ? "1" : "2";
      const std::string folder = VGUtil::getResourcesPath() + "2/12/" + row + "/";
      std::filesystem::create_directories(folder);
      std::filesystem::copy_file(std::string(FARM_SOURCE_DIR) + "/Resources/video_ticket_" + colour + ".png",
                                 folder + "1_1.png", std::filesystem::copy_options::overwrite_existing);
    }
  }

  // The server's custom constants as a configuration reply gives them.
  static void configure(const std::string& custom) {
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"GlobalConfig": {}, "CustomConfig": )" + custom + R"(, "GameConfig": {}})"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
  }

  void setVideoAvailable(bool available) { script().setReturn(javaside::kHayzapAds, "getIsVideoAvailable", available); }

  TKGameState* state() { return TKGameState::sharedGameState(); }
  TKVideoAdsTicketManager* tickets() { return state()->getVideoAdsTicketManager(); }
  HelloWorld* farm() { return controller->getMainLayer(); }
  // The farm's main layer enters the running scene again.
  void enterFarm() {
    farm()->onExit();
    farm()->onEnter();
  }
  // A saved ticket record read into the manager.
  void loadTicket(const std::string& json) {
    KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    ASSERT_TRUE(record) << json;
    tickets()->loadModelFromServer(record.get());
  }
  // The ticket change waiting for the next post, or null.
  KWMap* pendingTicket() {
    return dynamic_cast<KWMap*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("video_ads_ticket"));
  }

  // The analytics events sent to the partner SDK so far, in order.
  std::vector<std::string> events() {
    std::vector<std::string> ids;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) ids.push_back(call.args[0].asString());
    return ids;
  }
  int eventCount(const std::string& id) {
    int count = 0;
    for (const std::string& event : events()) count += event == id;
    return count;
  }
  int displays() { return static_cast<int>(script().count("onRewardedVideoDisplay")); }

  static std::string textOf(engine::LabelTTF* label) { return label ? std::string(label->getString()) : "<none>"; }

  template <class T>
  T* shownPopUp() {
    std::vector<T*> shown = app.findAll<T>(hud);
    return shown.empty() ? nullptr : shown.back();
  }

  std::vector<std::string> currencyLog;
  TKAnalyticsHooks savedHooks_;
};

}  // namespace videoads
