// The barn and silo records, their sprite's tap, upgrades against materials, capacities and the
// storage popups' data.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "StorageFixture.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUpInfo.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/String.h"

namespace storagetest {
namespace {

// Runs building upgrades through the shared storage controller and checks the barn and silo
// records, the goods left and the recorded delta. The controller is given sprites, but level,
// capacity and picture level are read from the records those sprites were built on. Materials come
// from hold, which adds to the stock and then clears the delta, so that pending changes seen later
// stem from the upgrade. Other tests cover reading a record from a map, the tap that opens a popup
// and the data the popup shows.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

class StorageUpgradeTest : public StorageTest {
 protected:
  void SetUp() override {
    // The base comes first because the sprites are built on its barn and silo records.
    StorageTest::SetUp();
    barnSprite = engine::RefPtr<TKUIStorage>::adopt(new TKUIStorage(barn.get(), engine::Point(100, 100)));
    siloSprite = engine::RefPtr<TKUIStorage>::adopt(new TKUIStorage(silo.get(), engine::Point(200, 100)));
  }
  void TearDown() override {
    // The sprites go before the base is torn down, the reverse of the order in SetUp.
    barnSprite.reset();
    siloSprite.reset();
    StorageTest::TearDown();
  }

  // Adds to what is already held and does not set it: hold(1, 0, 0) after hold(1, 1, 0) leaves 2,
  // 1 and 0. Zeros are skipped because addItem refuses them.
  void hold(int first, int second, int third) {
    const int counts[] = {first, second, third};
    const char* keys[] = {"3_1_4", "3_1_5", "3_1_6"};
    for (int i = 0; i < 3; ++i) {
      if (counts[i] > 0) {
        // A failed assertion here leaves hold but not the calling test, which goes on with too few
        // materials.
        ASSERT_TRUE(storage()->addItem(keys[i], counts[i]));
      }
    }
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  static std::string folder(TKStorage* record) { return TKUtil::getResourceFolderPath(record->getVGObject(), 2); }

  engine::RefPtr<TKUIStorage> barnSprite;
  engine::RefPtr<TKUIStorage> siloSprite;
};

// Orientation, picture level and upgrade time may be absent from a server map and then read as 0,
// 1 and 0. Capacity and stage have no default, so a map without either one is refused. The picture
// level does not follow the stage: stage 3 with no picture level given still yields 1.
TEST_F(StorageUpgradeTest, NewBuildingAndServerMapDefaults) {
  KWRef<TKStorage> fresh = KWMakeRef<TKStorage>("3", GridPoint{1, 2}, kBarnKey, kObjectTypeBarn);
  EXPECT_EQ(fresh->getCurrentCapacity(), 50);
  EXPECT_EQ(fresh->getCurrentLevel(), 1);
  EXPECT_EQ(fresh->getLastImgReplacedLevel(), 1);
  EXPECT_EQ(fresh->getUpgradeTimeStart(), 0);

  KWRef<TKStorage> stored = KWMakeRef<TKStorage>();
  TKStorage& read = *stored;
  KWRef<KWMap> lean = parse(R"({"cid":"3","meta_id":"1_7_1","pos_x":1,"pos_y":2,"capacity":80,"curr_stage":3})");
  ASSERT_TRUE(read.populate(lean.get()));
  EXPECT_EQ(read.getOrientation(), kObjectOrientation0);
  EXPECT_EQ(read.getUpgradeTimeStart(), 0);
  EXPECT_EQ(read.getLastImgReplacedLevel(), 1);
  EXPECT_EQ(read.getAsJSON(),
            R"({"cid":"3","meta_id":"1_7_1","pos_x":1,"pos_y":2,"orientation":0,"last_img_replaced_level":1,)"
            R"("curr_stage":3,"capacity":80,"upgraded_at":0})");
  KWRef<TKStorage> turned = KWMakeRef<TKStorage>();
  KWRef<KWMap> unknown =
      parse(R"({"cid":"3","meta_id":"1_7_1","pos_x":1,"pos_y":2,"capacity":80,"curr_stage":3,"orientation":7})");
  // An unknown orientation does not spoil the record; the rest of the map is still read.
  ASSERT_TRUE(turned->populate(unknown.get()));
  EXPECT_EQ(turned->getOrientation(), kObjectOrientation0) << "an unknown orientation reads as 0";
  const char* incomplete[] = {R"({"cid":"3","meta_id":"1_7_1","pos_x":1,"pos_y":2,"curr_stage":3})",
                              R"({"cid":"3","meta_id":"1_7_1","pos_x":1,"pos_y":2,"capacity":80})"};
  for (const char* json : incomplete) {
    SCOPED_TRACE(json);
    KWRef<TKStorage> record = KWMakeRef<TKStorage>();
    KWRef<KWMap> map = parse(json);
    EXPECT_FALSE(record->populate(map.get()));
  }
}

// The level is left alone and just the picture level is set to 2, so the path can come from
// nothing else. All four orientations share one picture.
TEST_F(StorageUpgradeTest, PictureIsTheLastReplacedLevelForEveryOrientation) {
  barn->setLastImgReplacedLevel(2);
  const std::string expected = folder(barn.get()) + "2/1.png";
  const tk_kObjectOrientation all[] = {kObjectOrientation0, kObjectOrientation1, kObjectOrientation2,
                                       kObjectOrientation3};
  for (tk_kObjectOrientation orientation : all) EXPECT_EQ(barn->getImagesPath(orientation)->getCString(), expected);
}

TEST_F(StorageUpgradeTest, TapPlaysAtOnceAndTheBounceOpensTheBuildingsPopup) {
  // The sprite is put into the main layer so that its bounce can run there.
  controller->getMainLayer()->addChild(siloSprite.get());
  EXPECT_TRUE(siloSprite->handelClickOnObject());
  siloSprite->applyBubbleEffect();
  EXPECT_TRUE(siloSprite->getIsBubbleEffectRunning());
  // Nothing is open yet: the popup belongs to the end of the bounce, not to the tap.
  EXPECT_EQ(hud->getChildByTag(10014), nullptr);
  app.step(12, 20);  // past the 0.18 s bounce
  auto* popUp = dynamic_cast<TKStoragePopUp*>(hud->getChildByTag(10014));
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getStorageType(), 2);
  EXPECT_FALSE(siloSprite->getIsBubbleEffectRunning());
  // Undoes addChild, so the layer no longer holds the sprite when TearDown drops the test's own
  // reference.
  siloSprite->removeFromParentAndCleanup(true);
}

// The first barn step costs 2 of each material, so one missing 3_1_6 blocks it. All amounts must
// be checked before the first is taken, or the 3_1_4 would be gone for nothing.
TEST_F(StorageUpgradeTest, TooFewMaterialsChangeNothing) {
  hold(2, 2, 1);
  EXPECT_FALSE(TKStorageController::sharedTKStorageController()->upgradeStorage(barnSprite.get()));
  EXPECT_EQ(barn->getCurrentLevel(), 1);
  EXPECT_EQ(barn->getCurrentCapacity(), 10);
  EXPECT_EQ(storage()->getCountForKey("3_1_4"), 2);
  EXPECT_EQ(storage()->getCountForKey("3_1_6"), 1);
  EXPECT_FALSE(recordsPending());
  // Posting must not stay disabled after a refused upgrade.
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

// Holding 3, 2 and 2 and paying 2 of each leaves 1, 0 and 0. The capacity becomes the new level's
// 75; it is not added to the former 10.
TEST_F(StorageUpgradeTest, EnoughMaterialsRaiseOneLevelTakeTheCapacityAndAreConsumed) {
  hold(3, 2, 2);
  TKStorageController* controllerOfStorage = TKStorageController::sharedTKStorageController();
  ASSERT_TRUE(controllerOfStorage->upgradeStorage(barnSprite.get()));
  EXPECT_EQ(barn->getCurrentLevel(), 2);
  EXPECT_EQ(barn->getCurrentCapacity(), 75);
  EXPECT_EQ(barn->getLastImgReplacedLevel(), 1) << "this step keeps the picture";
  EXPECT_EQ(storage()->getCountForKey("3_1_4"), 1);
  EXPECT_EQ(storage()->getCountForKey("3_1_5"), 0);
  EXPECT_EQ(storage()->getCountForKey("3_1_6"), 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  auto* recorded = dynamic_cast<KWMap*>(TKDeltaManager::sharedDeltaManager()->getGridMap()->getValueForKey("barn"));
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->getIntValueForKey("curr_stage", 0), 2);
  EXPECT_EQ(recorded->getIntValueForKey("capacity", 0), 75);

  // The next step changes the picture to its level.
  EXPECT_EQ(controllerOfStorage->getNextUpgradeStorageImage(barnSprite.get()), folder(barn.get()) + "3/1.png");
  // Together with the 3_1_4 left over this makes 2, 1 and 1, which covers the second step.
  hold(1, 1, 1);
  ASSERT_TRUE(controllerOfStorage->upgradeStorage(barnSprite.get()));
  EXPECT_EQ(barn->getLastImgReplacedLevel(), 3);
  EXPECT_EQ(controllerOfStorage->getImageForCurrentLevel(barnSprite.get()), folder(barn.get()) + "3/1.png");
  // The highest level: no further step.
  hold(5, 5, 5);
  // At least 5 of each are held now, so it is the level and not the stock that ends the upgrades.
  EXPECT_FALSE(controllerOfStorage->upgradeStorage(barnSprite.get()));
  EXPECT_EQ(barn->getCurrentLevel(), 3);
}

// The amounts must be summed per key before they are compared with the stock. Checked one mention
// at a time, the single 3_1_4 would satisfy both and the upgrade would start one short.
TEST_F(StorageUpgradeTest, AMaterialNamedTwiceMustBeHeldForBoth) {
  hold(1, 1, 0);  // the silo's step takes 3_1_4 twice and 3_1_5 once
  EXPECT_FALSE(TKStorageController::sharedTKStorageController()->upgradeStorage(siloSprite.get()));
  EXPECT_EQ(silo->getCurrentLevel(), 1);
  EXPECT_EQ(storage()->getCountForKey("3_1_4"), 1);
  EXPECT_EQ(storage()->getCountForKey("3_1_5"), 1);
  // Brings 3_1_4 to 2, exactly what the two mentions need; the 3_1_5 is still there from before.
  hold(1, 0, 0);
  EXPECT_TRUE(TKStorageController::sharedTKStorageController()->upgradeStorage(siloSprite.get()));
  EXPECT_EQ(silo->getCurrentCapacity(), 60);
  EXPECT_EQ(storage()->getCountForKey("3_1_4"), 0);
}

TEST_F(StorageUpgradeTest, PopUpDataShowsTheNextStepOrAtTheTopTheCurrentOne) {
  TKStorageController* controllerOfStorage = TKStorageController::sharedTKStorageController();
  ASSERT_TRUE(storage()->addItem(kBarnGood, 4));
  KWRef<TKStoragePopUpInfo> info = KWMakeRef<TKStoragePopUpInfo>();
  controllerOfStorage->populateStorageInfo(info.get(), barnSprite.get(), false);
  EXPECT_TRUE(info->isNextLevelExist());
  EXPECT_EQ(info->getUpgradedCap(), 75);
  EXPECT_EQ(info->getStorageCap(), 10);
  EXPECT_EQ(info->getUsedCap(), 4);
  ASSERT_NE(info->getUpgradeItemsMap(), nullptr);
  EXPECT_EQ(info->getUpgradeItemsMap()->getIntValueForKey("3_1_5", 0), 2);

  // Sets the level without touching the record's capacity of 10, so the 100 expected below has to
  // come from the data of level 3.
  barn->setCurrentLevel(3);
  KWRef<TKStoragePopUpInfo> top = KWMakeRef<TKStoragePopUpInfo>();
  controllerOfStorage->populateStorageInfo(top.get(), barnSprite.get(), false);
  EXPECT_FALSE(top->isNextLevelExist());
  EXPECT_EQ(top->getUpgradedCap(), 100);
  EXPECT_EQ(top->getUpgradeItemsMap()->getIntValueForKey("3_1_6", 0), 1);
}

// With true the farm's record answers, with false the building placed on the grid. The barn has a
// record but is not placed here, so the second way gives 0. An unknown type and a null sprite are
// answered with 0 or false.
TEST_F(StorageUpgradeTest, CapacityByTypeReadsTheFarmRecordOrThePlacedBuilding) {
  TKStorageController* controllerOfStorage = TKStorageController::sharedTKStorageController();
  silo->setCurrentCapacity(35);
  EXPECT_EQ(controllerOfStorage->getCurrentStorageCapacityByType(2, true), 35);
  EXPECT_EQ(controllerOfStorage->getCurrentStorageCapacityByType(1, false), 0) << "no barn is placed";
  EXPECT_EQ(controllerOfStorage->getCurrentStorageCapacityByType(5, true), 0);
  EXPECT_EQ(controllerOfStorage->getConsumedStorageCapacity(nullptr), 0);
  EXPECT_FALSE(controllerOfStorage->upgradeStorage(nullptr));
}

}  // namespace
}  // namespace storagetest
