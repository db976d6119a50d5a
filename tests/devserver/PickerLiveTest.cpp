// The roadside item picker against the running development server: a batch put on sale with the
// free advert goes out with the next game-state post, and another player's fetch of the stall
// reads it as advertised.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionCell.h"
#include "Classes/UI/RoadSideShop/TKRoadSideItemSelectionPanel.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "LiveClientFixture.h"
#include "devserver/JsonText.h"
#include "devserver/StoreCatalogue.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/os/os.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace devtest {
namespace {

// Bread, a barn good of the server's catalogue.
constexpr const char* kBread = "3_1_1";

// The fixture holds one barn and the map sprite that stands for it. loadOwnFarm fills both, and
// TearDown takes them off the map again. A test that never loads a farm leaves both references
// null.
class PickerLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
    installServerCatalogue();
  }
  // The order matters: the grid entry is cleared while barn_ can still give its location and
  // before the base fixture, which supplies controller_, is torn down. The access map of the goods
  // is freed last.
  void TearDown() override {
    if (TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager()) popups->removeAllPopUps();
    // The sprite is set only after barn_ was checked, so a sprite here means there is a barn too.
    // It is null when loadOwnFarm was not called or stopped at an earlier assertion.
    if (barnSprite_) {
      controller_->getGridController()->updateObjectAreaGrid(nullptr, barn_->getLocation(), GridSize{1, 1},
                                                             controller_->getBackgroundTMXLayer());
    }
    barnSprite_.reset();
    barn_.reset();
    LiveClientTest::TearDown();
    VGObject::freeAccessMap();
  }
  // The player's own farm as the server keeps it, with its barn on the map.
  void loadOwnFarm() {
    rapidjson::Document data = connect(kUserKey);
    ASSERT_TRUE(data.IsObject());
    // The farm data is written back to text and wrapped as {"data": {...}}, since the loader is
    // given the library's own map and not a rapidjson document.
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"data": )" + devserver::JsonText::write(data) + "}"));
    ASSERT_TRUE(reply);
    TKGameState* state = TKGameState::sharedGameState();
    ASSERT_TRUE(state->loadGameStateFromServer(reply.get())) << os::testing::logText();
    KWArray* barns = TKBarnManager::sharedBarnManager()->getStorageObjects();
    ASSERT_TRUE(barns && barns->count() > 0) << "the starter barn";
    // The barn comes out of the manager's list, so the fixture retains a reference of its own,
    // while the new sprite below is adopted. An object of another type gives null from the cast
    // and stops at the next check.
    barn_ = KWRef<TKStorage>::retain(dynamic_cast<TKStorage*>(barns->getValueAtIndex(0)));
    ASSERT_TRUE(barn_);
    barnSprite_ = engine::RefPtr<TKUIStorage>::adopt(new TKUIStorage(barn_.get(), engine::Point(100, 100)));
    controller_->getGridController()->updateObjectAreaGrid(barnSprite_.get(), barn_->getLocation(), GridSize{1, 1},
                                                           controller_->getBackgroundTMXLayer());
  }

  KWRef<TKStorage> barn_;
  engine::RefPtr<TKUIStorage> barnSprite_;
};

TEST_F(PickerLiveTest, AnAdvertisedBatchIsPostedAndAnotherPlayerReadsItOnSale) {
  loadOwnFarm();
  TKGameState* state = TKGameState::sharedGameState();
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  ASSERT_GE(shops->getAvaliableSlotsCount(), 1) << "the starter stall";
  ASSERT_TRUE(TKCentralStorageWrapper::sharedStorageWrapper()->addItem(kBread, 4));
  // A last use at time 0 makes the free advert available, which the check of the panel's sale
  // status relies on.
  state->getUserStats()->setLastFreeAdUseTime(0);
  // The picker's intros were seen, so their boxes take no taps.
  TKUser* player = state->getUser();
  // The second flag word holds the steps from 32 on, so a step's bit is its number less 32: step
  // 35 would be 1 << 3. The OR keeps the bits that were already set.
  player->updateTutorialFlag2(player->getTutorialFlag2() | (1 << (kTutorialStepAdjustPrice - 32)) |
                              (1 << (kTutorialStepPostSale - 32)));

  TKRoadSideItemSelectionPanel* panel = TKRoadSideItemSelectionPanel::getInstance(nullptr, 0, nullptr);
  ASSERT_NE(panel, nullptr);
  state->getPopUpManager()->addAndShowPopUp(panel);
  app_.step();
  ASSERT_NE(panel->getTableView(), nullptr);
  auto* cell = dynamic_cast<TKRoadSideItemSelectionCell*>(panel->getTableView()->cellAtIndex(0));
  ASSERT_NE(cell, nullptr);
  // The image's position is relative to its cell, so it is converted to the world point that a tap
  // takes.
  app_.tap(cell->convertToWorldSpace(cell->item1_image->getPosition()));
  ASSERT_EQ(panel->getChosenKey(), kBread);
  ASSERT_EQ(panel->getSaleStatus(), kShopSlotStatusAdvertised) << "the free advert";
  // The price is the panel's own choice, so it is kept here before the sale is confirmed and later
  // compared with the price the server returns.
  const int price = panel->getSalePrice();
  app_.tap(testsupport::HeadlessApp::centreOf(panel->confirmSaleButton.get()));
  ASSERT_EQ(shops->getSlotAtIndex(0)->getStatus(), kShopSlotStatusAdvertised);

  TKGameStateHandler* poster = state->getGameStateHandler();
  poster->postGameState();
  // The wait ends on any status other than in progress, a failed post included. Whether the sale
  // was stored shows only in the other player's fetch.
  runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });

  Answer seen = gameAs(kSecondUserKey, "GET", "/user/" + std::string(kUserKey) + "/shop/items");
  ASSERT_TRUE(seen.status) << seen.body;
  const rapidjson::Value& items = seen.response();
  ASSERT_TRUE(items.IsArray() && items.Size() == 1) << seen.body << os::testing::logText();
  const rapidjson::Value& slot = items[0];
  // The first stall slot, index 0 in the client, is expected under the cid "1".
  EXPECT_EQ(devserver::JsonText::stringMember(slot, "cid"), "1");
  EXPECT_EQ(devserver::JsonText::stringMember(slot, "meta_id"), kBread);
  EXPECT_EQ(slot["status"].GetInt(), kShopSlotStatusAdvertised);
  EXPECT_EQ(slot["quantity"].GetInt(), 2);
  EXPECT_EQ(slot["price"].GetInt(), price);
  EXPECT_FALSE(os::testing::logContains("refused")) << os::testing::logText();
}

}  // namespace
}  // namespace devtest
