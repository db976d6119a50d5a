// Patches, trees and obstacles on screen, on the manual clock: planting and the growth stages, the
// harvest into the silo and its fly step, the one crops-ready notification, fruit collection and
// withering, chopping with the axe kept for a running chop, and clearing obstacles with tools.
#include <filesystem>

#include "tests/support/LayoutBuilder.h"
#include "tests/support/SpritePicture.h"
#include "Classes/Farm/TKTreeUI.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "FarmObjectsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Farm/TKCropUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/GameState/TKFarm.h"
#include "platform/java/JavaSide.h"
#include "platform/java/Script.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/UIAnimation/TKTreeRevivalNotifier.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Farm/TKObstacleUI.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/Common/Settings/TKPoint.h"
#include "Classes/Common/Settings/TKPolygon.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGObstacleProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

// Goods: a barn good (the fruit), crops of 100 s in three states, of 600 s, and one that is ripe
// at once with a single state; the dynamite and the axe.
constexpr const char* kFruit = "3_1_1";
constexpr const char* kCrop = "3_2_1";
constexpr const char* kSlowCrop = "3_2_2";
constexpr const char* kInstantCrop = "3_2_3";
constexpr const char* kDynamite = "3_5_1";
constexpr const char* kAxe = "3_5_2";
// Written to the output_count of the crop rows. With 9 of 10 places in the silo taken, one harvest
// of 2 no longer fits.
constexpr int kCropOutput = 2;
constexpr int kCropXp = 5;
constexpr int kToolXp = 7;

// Tests take the wanted age off this time to get a start time; a crop sown 60 seconds ago starts
// at serverNow() - 60.
int32_t serverNow() { return static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime()); }

// A scripted Java side: help requests to the server wait unanswered.
struct ScriptedJava {
  ScriptedJava() : script(javaside::JavaSide::instance().installScripted()) {
    script.useDesktop(javaside::kCoreHelper);
  }
  // Uninstalls in the destructor, so the script also goes when an ASSERT leaves the test early.
  ~ScriptedJava() { javaside::JavaSide::instance().uninstall(); }
  // Refers to the script that JavaSide installed, so it must not be used once this object is gone.
  javaside::Script& script;
};

// Fixture with a small goods store, a barn and a silo of 10 places each, and helpers that put a
// model and its sprite on the farm the way loading does. Tests act on the sprite and then look at
// the model, the storage and the filed changes.
class HarvestAndClearTest : public FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    // A fatal failure in the base only returns from the base's SetUp, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    writeGoods();
    // The shortage popups are read from their layout documents.
    TKCustomClassLoader::loadAllCCBCustomClasses();
    farms = TKGameState::sharedGameState()->getFarmManager();
    for (auto [cid, key, type] : {std::tuple{"3", kBarn, kObjectTypeBarn}, std::tuple{"2", kSilo, kObjectTypeSilo}}) {
      KWRef<TKStorage> building = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
      // The small capacity lets a test fill a building with 9 goods, so that an output of 2 is
      // refused.
      building->setCurrentCapacity(10);
      farms->addObject(building.get(), type);
    }
  }
  void TearDown() override {
    // Fly effects land and let go of themselves.
    app.advanceSeconds(5, 100);
    // The sprites go before the shared managers are purged, so none of them outlives the managers
    // it works with.
    sprites.clear();
    // The purges keep notifications, stock and levels of one test from showing up in the next. The
    // base tears down last, as its parts carry the rest.
    TKNotificationManager::purgeSharedInstance();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKCentralStorageWrapper::purgeSharedInstance();
    TKLevelController::purgeSharedInstance();
    FarmObjectsTest::TearDown();
  }

  // Writes store 3 as a database file and loads it into the catalogue. Storage type 1 puts the
  // fruit and the tools into the barn, type 2 the crops into the silo, so tools and fruit share
  // the barn's room.
  void writeGoods() {
    const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
    const std::string path = m_folder + "3.sqlite";
    {
      // The builder has a block of its own so that it is destroyed before the same file is opened
      // for reading below.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3)
          .category(3, 1, "Goods", false, "1,2,0,0")
          .category(3, 2, "Crops", false, "1,2,0,0")
          .category(3, 5, "Tools", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(en));
      insertRow(b, "store3cat1prods", 1, {{"storage_type_", "1"}});
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(en));
      // Only the growth time and the number of states differ between the crops; output and
      // experience are the same for the three, so tests can compare against one constant.
      auto crop = [](const char* time, const char* states) {
        return farmtest::Cells{{"storage_type_", "2"}, {"processing_time", time}, {"total_states", states},
                               {"output_count", std::to_string(kCropOutput)},
                               {"completion_xp_", std::to_string(kCropXp)}};
      };
      insertRow(b, "store3cat2prods", 1, crop("100", "3"));
      insertRow(b, "store3cat2prods", 2, crop("600", "3"));
      insertRow(b, "store3cat2prods", 3, crop("0", "1"));
      b.productsTable(3, 5, farmtest::ownColumnDeclarations<TKVGObstacleProduct, VGProduct>(en));
      for (int id : {1, 2}) {
        insertRow(b, "store3cat5prods", id, {{"storage_type_", "1"}, {"completion_xp_", std::to_string(kToolXp)}});
      }
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    // The cast shows that the row became a crop product and not just a plain catalogue object; the
    // crop fields would be out of reach otherwise.
    ASSERT_NE(dynamic_cast<TKVGCropProduct*>(VGObject::getObjectForKey(kCrop)), nullptr);
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static uint64_t experience() { return TKGameState::sharedGameState()->getUser()->getExperience(); }
  // The patches share one notification under this id, unlike trees, which file theirs under their
  // own cid. Null means that no crop is being waited for.
  static TKNotificationModel* cropsReady() {
    return TKNotificationManager::sharedNotificationManager()->getNotification(123456);
  }

  // Places a model and its sprite on the farm, as loading does.
  template <class Sprite>
  Sprite* place(TKObject* model, tk_kObjectType type) {
    // The model joins the farm first, then the sprite is made from it, hung into the layer and
    // entered into the grid under the model's cell. Tests that look up a cell or count farm
    // objects depend on both entries.
    farms->addObject(model, type);
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    farmLayer->addChild(sprite.get());
    grid->updateObjectAreaGrid(sprite.get(), model->getLocation(), model->getSize(), layer);
    // This reference keeps the returned raw pointer valid even after a removal has taken the
    // sprite off its layer.
    sprites.push_back(sprite);
    auto* typed = dynamic_cast<Sprite*>(sprite.get());
    // EXPECT and not ASSERT, since a fatal assertion cannot leave a function that returns a value.
    // On a wrong sprite type the caller gets null.
    EXPECT_NE(typed, nullptr);
    return typed;
  }

  // Makes an empty patch in row 5; callers that place several pass different columns so that the
  // patches do not share a cell.
  TKUIPllowPatch* placePatch(const char* cid, int x) {
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>(cid, GridPoint{x, 5}, kPatch, kObjectTypeCrop);
    TKUIPllowPatch* patch = place<TKUIPllowPatch>(model.get(), kObjectTypeCrop);
    patch->replaceImagewithCCbi(false);
    patch->populteCropState("");
    return patch;
  }

  // Stocks exactly the one seed that the planting uses up, so the storage holds none of the crop
  // afterwards and a later count shows the harvest alone.
  TKUIPllowPatch* plantedPatch(const char* cid, int x, const char* crop) {
    TKUIPllowPatch* patch = placePatch(cid, x);
    EXPECT_TRUE(storage()->addItem(crop, 1));
    // For patches and trees, 2 answers an operation that was carried out, 1 one that does not
    // apply now, 3 a missing seed or tool and 4 a lack of room.
    EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationPlant, nullptr, crop), 2);
    return patch;
  }

  // A tree with the harvests taken and started the seconds ago.
  TKUITree* placeTree(const char* cid, int x, int harvests, int32_t startedAgo) {
    // The tree of key 1_5_2 grows for 100 seconds and allows 2 harvests, so passing 2 harvests
    // gives a withered tree at once, and 0 harvests with 100 seconds a ready one.
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    KWRef<KWMap> map = mapFromJson(std::string(R"({"cid":")") + cid + R"(","meta_id":"1_5_2","pos_x":)" +
                                   std::to_string(x) + R"(,"pos_y":20,"harvest_count":)" + std::to_string(harvests) +
                                   R"(,"started_at":)" + std::to_string(serverNow() - startedAgo) + "}");
    EXPECT_TRUE(model->populate(map.get()));
    TKUITree* tree = place<TKUITree>(model.get(), kObjectTypeTree);
    tree->replaceImagewithCCbi(false);
    return tree;
  }

  // Obstacles stand in row 3, away from the patches in row 5 and the trees in row 20. The key
  // decides which tool they take.
  TKUIObstacle* placeObstacle(const char* cid, const char* key, int x) {
    KWRef<TKObstacle> model = KWMakeRef<TKObstacle>(cid, GridPoint{x, 3}, key, kObjectTypeObstacle);
    return place<TKUIObstacle>(model.get(), kObjectTypeObstacle);
  }

  // The growing stages are a tagged child of the patch's image. A ripe crop has a node in its
  // place, and then no child is found and the cast gives null.
  static std::string pictureOf(TKUIPllowPatch* patch) {
    auto* picture = dynamic_cast<engine::Sprite*>(patch->getImage()->getChildByTag(TKUIPllowPatch::kStaticImageTag));
    return testsupport::pictureFileOf(picture);
  }

  TKFarmManager* farms = nullptr;
  // Holds the placed sprites until TearDown or until a test clears them between two cases.
  std::vector<engine::RefPtr<TKUIObject>> sprites;
};

// Three states over 100 seconds put the changes at 50 and 100: the first picture up to second 49,
// the second from 50 on, and the crop's node at 100. The harvest has two parts, the output at once
// and the emptying of the patch when the node's sequence ends.
TEST_F(HarvestAndClearTest, ThreeStateCropGrowsRipensAndIsHarvestedIntoTheSilo) {
  TKUIPllowPatch* patch = plantedPatch("p1", 5, kCrop);
  // Planting has used up the seed, so what is counted after the harvest is output only.
  EXPECT_EQ(storage()->getCountForKey(kCrop), 0);
  EXPECT_EQ(patch->getCurrentstate(), kPatchStatePlanted);
  EXPECT_EQ(pictureOf(patch), "Crop_Stage_1.png");
  EXPECT_EQ(patch->getCropNode(), nullptr);

  // Stops one second short of the change, so that the next single second shows exactly where the
  // stage switches.
  app.advanceSeconds(49, 1000);
  EXPECT_EQ(pictureOf(patch), "Crop_Stage_1.png");
  app.advanceSeconds(1, 1000);
  EXPECT_EQ(pictureOf(patch), "Crop_Stage_2.png");

  // Unripe: the harvest does nothing and says so.
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 1);
  EXPECT_EQ(storage()->getCountForKey(kCrop), 0);

  app.advanceSeconds(50, 1000);
  // Ripe, the crop's node replaces the stage picture, and both timers have to stop, as nothing is
  // left for them to wait for.
  ASSERT_NE(patch->getCropNode(), nullptr);
  EXPECT_EQ(patch->getImage()->getChildByTag(TKUIPllowPatch::kStaticImageTag), nullptr);
  EXPECT_FALSE(patch->isScheduled(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer)));
  EXPECT_FALSE(patch->isScheduled(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::secondRootForCropTimer)));

  // Read before the harvest, as the gain is compared only after the whole sequence has ended.
  const uint64_t xpBefore = experience();
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
  EXPECT_EQ(storage()->getCountForKey(kCrop), kCropOutput);
  EXPECT_EQ(patch->getCurrentstate(), kPatchStateEmpty);
  // Until the harvest sequence ends the patch takes no operation.
  EXPECT_FALSE(patch->isReady());
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 1);
  // The state already says empty, yet planting is refused: the old crop's node still plays, and a
  // new crop would get in its way.
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationPlant, nullptr, kCrop), 1);

  // Ends the harvest sequence by hand. This frees the patch, removes the node and moves the crop's
  // key to the last crop, which a later seed offer falls back on.
  patch->getCropNode()->completedAnimationSequenceNamed("4");
  EXPECT_TRUE(patch->isReady());
  EXPECT_EQ(patch->getCropNode(), nullptr);
  EXPECT_EQ(pictureOf(patch), "base.png");
  EXPECT_EQ(patch->getCropKey(), "");
  EXPECT_EQ(patch->getLastCropKey(), kCrop);
  EXPECT_EQ(patch->getHarvestTime(), 0);
  EXPECT_EQ(experience(), xpBefore + kCropXp);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  KWArray* pending = pendingGrid("patches");
  ASSERT_NE(pending, nullptr);
  // The planting may have filed an entry too, so the last one is read: its start time of 0 is what
  // marks the patch as empty for the server.
  auto* last = static_cast<KWMap*>(pending->getValueAtIndex(pending->count() - 1));
  EXPECT_EQ(last->getLongValueForKey("started_at", -1), 0);
  // The output flies to the silo button; it was counted at the harvest.
  app.advanceSeconds(0.8, 100);
  EXPECT_NE(app.findByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  EXPECT_EQ(storage()->getCountForKey(kCrop), kCropOutput);
}

// Leaving the farm (a visit, a restart) while the harvest sequence plays: the patch built again
// from its model is empty, and the change set already says so.
TEST_F(HarvestAndClearTest, APatchLeftDuringItsHarvestSequenceIsNotRipeAgain) {
  TKUIPllowPatch* patch = plantedPatch("p1", 5, kInstantCrop);
  KWRef<TKObject> model = KWRef<TKObject>::retain(patch->getobjectModel());
  ASSERT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
  ASSERT_EQ(storage()->getCountForKey(kInstantCrop), kCropOutput);
  KWArray* pending = pendingGrid("patches");
  ASSERT_NE(pending, nullptr);
  auto* last = static_cast<KWMap*>(pending->getValueAtIndex(pending->count() - 1));
  EXPECT_EQ(last->getLongValueForKey("started_at", -1), 0);

  farms->removeAllFarmObjects();
  sprites.clear();
  auto again = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
  auto* rebuilt = dynamic_cast<TKUIPllowPatch*>(again.get());
  ASSERT_NE(rebuilt, nullptr);
  farmLayer->addChild(rebuilt);
  grid->updateObjectAreaGrid(rebuilt, model->getLocation(), model->getSize(), layer);
  sprites.push_back(again);
  rebuilt->replaceImagewithCCbi(false);
  rebuilt->populteCropState("");
  EXPECT_EQ(rebuilt->getCurrentstate(), kPatchStateEmpty);
  EXPECT_EQ(rebuilt->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 1);
  EXPECT_EQ(storage()->getCountForKey(kInstantCrop), kCropOutput);
}

// A duration of 0 goes straight to the ripe node: no timer is started and no notification filed,
// since there is nothing to wait for, and the harvest works in the same frame.
TEST_F(HarvestAndClearTest, CropsWithoutDurationOrStagesAreRipeAtOnce) {
  TKUIPllowPatch* patch = plantedPatch("p1", 5, kInstantCrop);
  EXPECT_NE(patch->getCropNode(), nullptr);
  EXPECT_FALSE(patch->isScheduled(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer)));
  EXPECT_EQ(cropsReady(), nullptr);
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
}

// The tutorial's harvest step counts each harvested patch and ends with the sixth; its seeding step
// then counts each seeded patch. A patch seeded at the harvest step counts for nothing.
TEST_F(HarvestAndClearTest, HarvestsAndSeedingsOnTheFarmCountTheTutorialsSteps) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // The tutorial flag is a bit mask indexed by step number; the bits are set first so that the
  // harvest step then becomes the current one.
  user->updateTutorialFlag(static_cast<int32_t>((1u << kTutorialStepStory) | 3u));
  user->updateTutorialStep(kTutorialStepHarvestCrops);
  std::vector<TKUIPllowPatch*> patches;
  // The columns run from 2 to 17 in steps of 3. The crop is ripe when planted, so the harvests can
  // follow without moving the clock.
  for (int i = 0; i < 6; ++i) patches.push_back(plantedPatch(("t" + std::to_string(i)).c_str(), 2 + 3 * i, kInstantCrop));
  // Six patches have just been seeded, and at the harvest step this must not have counted.
  ASSERT_EQ(user->getTutorialCounter(), 0);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(patches[i]->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
    // Six harvests of 2 make 12 goods for a silo of 10, so the sixth would be refused if the
    // output were not taken out each time.
    storage()->consumeItemForKey(kInstantCrop, kCropOutput, engine::Point(0, 0));  // room in the silo
    // The counter runs 1 to 5 and is back at 0 after the sixth harvest, because ending the step
    // resets it for the next one.
    EXPECT_EQ(user->getTutorialCounter(), i < 5 ? i + 1 : 0);
  }
  EXPECT_TRUE(tutorial->isDone(kTutorialStepHarvestCrops));
  ASSERT_EQ(user->getTutorialStep(), kTutorialStepSeedingIntro);
  // The crop nodes' harvest timelines end: the goods fly to the silo and the patches take seeds.
  for (TKUIPllowPatch* patch : patches) patch->playSiloAnimation();
  app.advanceSeconds(2);

  // The intro has to be finished first; seedings count only while the seeding step is the current
  // one.
  tutorial->setDone(kTutorialStepSeedingIntro);
  ASSERT_EQ(user->getTutorialStep(), kTutorialStepSeedCrops);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(storage()->addItem(kInstantCrop, 1));
    ASSERT_EQ(patches[i]->handleCollisionOnObject(kPllowOperationPlant, nullptr, kInstantCrop), 2);
    EXPECT_EQ(user->getTutorialCounter(), i < 5 ? i + 1 : 0);
  }
  EXPECT_TRUE(tutorial->isDone(kTutorialStepSeedCrops));
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepGrowTimeNote);
}

// A patch needs both a start time and a crop the catalogue knows. With start time 0, or with the
// unknown key 9_9_9, it loads as empty, although the other value is there.
TEST_F(HarvestAndClearTest, LoadedPatchesShowWhatTheirStartTimeSays) {
  struct Case {
    const char* crop;
    int32_t startedAgo;  // -1: start time 0
    bool ripe;
    tk_kPatchState state;
  };
  const Case cases[] = {
      {kCrop, 150, true, kPatchStatePlanted},
      {kCrop, 60, false, kPatchStatePlanted},
      {kCrop, -1, false, kPatchStateEmpty},
      {"9_9_9", 60, false, kPatchStateEmpty},
  };
  int x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.crop) + " " + std::to_string(c.startedAgo));
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>("p" + std::to_string(x), GridPoint{x, 5}, kPatch, kObjectTypeCrop);
    model->setCropKey(c.crop);
    // For a crop of 100 seconds, 150 seconds ago means ripe and 60 still growing. A negative age
    // is the mark for an unsown patch.
    model->setHarvestTime(c.startedAgo < 0 ? 0 : serverNow() - c.startedAgo);
    auto* patch = place<TKUIPllowPatch>(model.get(), kObjectTypeCrop);
    patch->replaceImagewithCCbi(false);
    patch->populteCropState(c.crop);
    EXPECT_EQ(patch->getCurrentstate(), c.state);
    EXPECT_EQ(patch->getCropNode() != nullptr, c.ripe);
    // The timer runs only for a crop that is planted and not yet ripe; an empty or a ripe patch
    // has nothing to time.
    EXPECT_EQ(patch->isScheduled(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer)),
              c.state == kPatchStatePlanted && !c.ripe);
    x += 2;
  }
}

// The shared notification should fire when the last crop is ripe, so a shorter crop planted later
// must not replace the longer wait: 100, then 600, and still 600 after another crop of 100.
TEST_F(HarvestAndClearTest, CropsReadyNotificationKeepsTheLargestTimeAndFollowsASpeedUp) {
  plantedPatch("p1", 3, kCrop);
  ASSERT_NE(cropsReady(), nullptr);
  EXPECT_EQ(cropsReady()->getWaitingTime(), 100);
  TKUIPllowPatch* slow = plantedPatch("p2", 5, kSlowCrop);
  EXPECT_EQ(cropsReady()->getWaitingTime(), 600);
  plantedPatch("p3", 7, kCrop);
  EXPECT_EQ(cropsReady()->getWaitingTime(), 600);
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getNotificationsForOperationId("123456").size(), 1u);

  // The slow crop made ripe: the notification now waits for the crops still growing.
  app.advanceSeconds(10, 1000);
  // Kept because the speed-up works by moving the start time back, which the next check measures.
  const int32_t start = slow->getHarvestTime();
  slow->speedUpCurrentProcess();
  // After 10 of 600 seconds 590 are left, and the start moves back by just these, which makes the
  // crop ripe now.
  EXPECT_EQ(slow->getHarvestTime(), start - 590);
  EXPECT_NE(slow->getCropNode(), nullptr);
  ASSERT_NE(cropsReady(), nullptr);
  // The two crops of 100 seconds have also grown for 10, so the longest wait left is 90.
  EXPECT_EQ(cropsReady()->getWaitingTime(), 90);
  EXPECT_EQ(slow->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
}

TEST_F(HarvestAndClearTest, TouchImageIsTheDummyOnlyForListedCropsFromHalfGrown) {
  // Lists only the first crop, so the slow one shows what happens to a crop that is not on the
  // list.
  KWRef<KWMap> config = mapFromJson(R"({"CustomConfig":{"static_images_crops_list":["3_2_1"]}})");
  TKGameConstants::sharedGameConstants()->populateCustomObj(config.get());
  struct Case {
    const char* crop;
    int32_t startedAgo;
    bool dummy;
  };
  // Half of 100 seconds is 50, so 49 keeps the real picture and 50 takes the dummy. The slow crop
  // is nearly ripe at 590 of 600 and still keeps its own, as it is not listed.
  const Case cases[] = {{kCrop, 49, false}, {kCrop, 50, true}, {kSlowCrop, 590, false}};
  int x = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.crop) + " " + std::to_string(c.startedAgo));
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>("p" + std::to_string(x), GridPoint{x, 5}, kPatch, kObjectTypeCrop);
    model->setCropKey(c.crop);
    model->setHarvestTime(serverNow() - c.startedAgo);
    auto* patch = place<TKUIPllowPatch>(model.get(), kObjectTypeCrop);
    patch->replaceImagewithCCbi(false);
    patch->populteCropState(c.crop);
    const std::string image = patch->getStaticImageForTouchDetection();
    EXPECT_EQ(image == "cropTouchDummy.png", c.dummy) << image;
    x += 2;
  }
}

TEST_F(HarvestAndClearTest, MissingSeedAndFullSiloLeaveThePatchAsItWas) {
  TKUIPllowPatch* patch = placePatch("p1", 5);
  // Without a seed the answer is 3 and the patch stays empty, but the wanted crop's key is already
  // set on it. With no offer on screen, posting must not be left waiting.
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationPlant, nullptr, kCrop), 3);
  EXPECT_EQ(patch->getCurrentstate(), kPatchStateEmpty);
  EXPECT_EQ(patch->getCropKey(), kCrop);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // With the offer shown, posting waits for its answer; closing it clears the key.
  controller->setShowShortagePopUp(true);
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationPlant, nullptr, kCrop), 3);
  EXPECT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
  EXPECT_TRUE(TKGameState::sharedGameState()->isPostingDisabled());
  // Refusing the offer ends the hold on posting and takes back the key that the attempt had set.
  patch->resourceNeededCallback(false, 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  EXPECT_EQ(patch->getCropKey(), "");
  controller->setShowShortagePopUp(false);
  // A bought seed plants the last crop.
  ASSERT_TRUE(storage()->addItem(kCrop, 1));
  // The patch's key was cleared by the refusal above, so the crop planted here comes from the last
  // crop key. The seed must be in the storage before this call, since planting uses it up.
  patch->resourceNeededCallback(true, 3);
  EXPECT_EQ(patch->getCurrentstate(), kPatchStatePlanted);
  EXPECT_EQ(patch->getCropKey(), kCrop);
  EXPECT_EQ(storage()->getCountForKey(kCrop), 0);

  app.advanceSeconds(100, 1000);
  // With 9 in a silo of 10 the output of 2 does not fit. The harvest is refused before anything
  // changes, so the ripe crop stays and can be harvested once there is room.
  ASSERT_TRUE(storage()->addItem(kCrop, 9));
  EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 4);
  EXPECT_EQ(patch->getCurrentstate(), kPatchStatePlanted);
  EXPECT_NE(patch->getCropNode(), nullptr);
  // A refused harvest must not leave the patch busy, or it could never be tried again.
  EXPECT_TRUE(patch->isReady());
}

// The seed offer's answer closes the patch's own hold once: a bracket of another flow open
// around it stays open, and the offer's closing after the answer resumes nothing more.
TEST_F(HarvestAndClearTest, TheSeedOffersAnswerClosesOnlyThePatchsHold) {
  controller->setShowShortagePopUp(true);
  TKGameState* state = TKGameState::sharedGameState();
  int x = 5;
  // Both answers are run, as each takes its own way to the release of the hold.
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought);
    TKUIPllowPatch* patch = placePatch(bought ? "p2" : "p1", x);
    x += 2;
    // Holds on posting nest: posting resumes only when as many resumes as stops have been made.
    // This outer one shows whether the patch releases more than its own.
    state->stopPosting();  // another flow's bracket
    EXPECT_EQ(patch->handleCollisionOnObject(kPllowOperationPlant, nullptr, kCrop), 3);
    ASSERT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
    // The bought seed has to be in stock before the answer arrives, because the answer plants it.
    if (bought) {
      ASSERT_TRUE(storage()->addItem(kCrop, 1));
    }
    patch->resourceNeededCallback(bought, 0);
    // Closing the offer after its answer must not release the hold a second time.
    TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
    EXPECT_EQ(patch->getCurrentstate(), bought ? kPatchStatePlanted : kPatchStateEmpty);
    EXPECT_TRUE(state->isPostingDisabled()) << "the answer ended a bracket the patch did not open";
    // Ends the outer hold. If posting is still off after this, the patch forgot its own; if it was
    // already on before, the patch ended one too many.
    state->resumePosting();
    EXPECT_FALSE(state->isPostingDisabled()) << "the patch left its hold open";
  }
}

// Follows a tree of 2 harvests through its life: ready, first harvest, 100 seconds of growth,
// second harvest, withered.
TEST_F(HarvestAndClearTest, TreeWithersAfterItsHarvestsAndGrowsInBetween) {
  TKUITree* tree = placeTree("t1", 10, 0, 100);
  ASSERT_EQ(tree->getTree()->getState(), TKTrees::kStateReady);
  // The axe over a ready tree, and visits, do nothing.
  EXPECT_EQ(tree->handleCollisionOnObject(kAxe), 1);
  // A visitor's tap on the fruit gets the answer 5 and takes nothing from the neighbour's tree.
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 5);
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);

  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 2);
  EXPECT_EQ(storage()->getCountForKey(kFruit), 2);
  // One harvest of 2 is used, so the tree starts over with its first stage, its timer and a new
  // notification instead of withering.
  EXPECT_EQ(tree->getTree()->getCurrentHarvestCount(), 1);
  EXPECT_EQ(tree->getAnimationState(), "tree1");
  EXPECT_TRUE(tree->isScheduled(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer)));
  // A tree's notification is filed under its own cid, here t1, so each tree announces itself.
  TKNotificationModel* ready = TKNotificationManager::sharedNotificationManager()->getNotificationsForOperationId("t1")[0];
  EXPECT_EQ(ready->getWaitingTime(), 100);
  // A growing tree takes no collection.
  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 1);

  app.advanceSeconds(100, 1000);
  EXPECT_EQ(tree->getAnimationState(), "grown");
  EXPECT_FALSE(tree->isScheduled(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer)));
  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 2);
  // The second harvest uses up what the row allows. A withered tree shows a plain picture, so its
  // animated node is gone.
  EXPECT_EQ(tree->getTree()->getState(), TKTrees::kStateWithered);
  EXPECT_EQ(tree->getAnimationState(), "weithered");
  EXPECT_EQ(tree->getTreeNode(), nullptr);
}

// The help record goes from helped to seen to finished, one tap for each step. The first tap
// revives the tree, the second thanks the helper and removes the record.
TEST_F(HarvestAndClearTest, FriendsHelpRevivesAWitheredTreeThroughItsStatuses) {
  ScriptedJava java;
  TKUITree* tree = placeTree("t1", 10, 2, 100);
  KWRef<KWArray> records = KWMakeRef<KWArray>();
  records->addValue(mapFromJson(R"({"cid":"t1","help_status":2,"helper_name":"Ann","helper_id":"u9"})").get());
  // A record with a cid alone must not make the whole load fail.
  records->addValue(mapFromJson(R"({"cid":"t2"})").get());
  TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getTreeRevivalManager();
  ASSERT_TRUE(revivals->loadFromServer(records.get()));
  // Held by a reference of its own, because the second tap drops the record from the manager and
  // its status is still read after that.
  KWRef<TKHelpModel> record = KWRef<TKHelpModel>::retain(revivals->getTreeRevivalModelByTreeObject(tree->getTree()));
  ASSERT_NE(record.get(), nullptr);
  EXPECT_FALSE(tree->doNeedHelpFromNeighbor());
  // After loading the revival manager shows the helped state over the tree.
  tree->updateHelpNotificationIConByScheduler(kHelpTypeHelped, true);
  // The bubble is not made in the call itself but by the scheduler, so it takes a step of the
  // clock to appear.
  EXPECT_EQ(tree->getHelpBubble(), nullptr);
  app.step(2);
  ASSERT_NE(tree->getHelpBubble(), nullptr);
  EXPECT_EQ(tree->getHelpBubble()->getParent(), tree);
  EXPECT_EQ(tree->getHelpBubble()->getZOrder(), kZOrderRaised);

  // First tap: the help is collected and the tree grows again, timer and notification included.
  EXPECT_TRUE(tree->handelClickOnObject());
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeSeen);
  // The row's 2 harvests plus 1 revival allow 3. With 2 taken the tree is no longer withered and
  // grows again.
  EXPECT_EQ(tree->getTree()->getReviveCount(), 1);
  EXPECT_EQ(tree->getTree()->getState(), TKTrees::kStateGrowing);
  EXPECT_TRUE(tree->isScheduled(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer)));
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getNotificationsForOperationId("t1").size(), 1u);
  // The changed record goes out under tree_revival, with status 3 after the 2 it was loaded with.
  auto* filed = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("tree_revival"));
  ASSERT_NE(filed, nullptr);
  EXPECT_EQ(static_cast<KWMap*>(filed->getValueAtIndex(0))->getIntValueForKey("help_status", -1), 3);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // The bubble stays for the second tap, which ends the exchange.
  ASSERT_NE(tree->getHelpBubble(), nullptr);

  // Second tap: the record is finished and gone, with its bubble.
  engine::RefPtr<engine::Node> bubble = engine::RefPtr<engine::Node>::retain(tree->getHelpBubble());
  tree->handelClickOnObject();
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeFinished);
  EXPECT_EQ(tree->getHelpBubble(), nullptr);
  // The extra reference keeps the bubble alive after its removal, so that its parent can still be
  // asked.
  EXPECT_EQ(bubble->getParent(), nullptr);
  EXPECT_EQ(revivals->getTreeRevivalModelByTreeObject(tree->getTree()), nullptr);
  // The helper's voucher goes out once posting allows.
  app.advanceSeconds(0.5, 5);
  ASSERT_EQ(java.script.count("fetch"), 1u);
  EXPECT_NE(java.script.last("fetch").args[0].asString().find("/voucher/send"), std::string::npos);
  EXPECT_NE(java.script.last("fetch").args[1].asString().find(R"("receiver_id":"u9")"), std::string::npos);

  // The revival bought one more harvest.
  app.advanceSeconds(100, 1000);
  // The third harvest is the one the revival added; with it the tree is used up once more.
  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 2);
  EXPECT_EQ(tree->getTree()->getState(), TKTrees::kStateWithered);
}

// The request goes to the server, the announcement to the Facebook wall. The texts hold more
// conversions than there are values, to show that filling them in never reads an argument that is
// not there.
TEST_F(HarvestAndClearTest, RevivalRequestIsFiledAndAnnouncedWithFilledTexts) {
  ScriptedJava java;
  TKUITree* tree = placeTree("t1", 10, 2, 100);
  // The request answers 5, as it neither collects nor chops and the tree itself stays as it is.
  EXPECT_EQ(tree->handleCollisionOnObject("revival_request"), 5);
  TKHelpModel* record =
      TKGameState::sharedGameState()->getTreeRevivalManager()->getTreeRevivalModelByTreeObject(tree->getTree());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getHelpStatus(), kHelpTypeAsked);
  // The record travels in the call for help.
  ASSERT_EQ(java.script.count("fetch"), 1u);
  EXPECT_NE(java.script.last("fetch").args[1].asString().find(R"("tree_revival":[{"cid":"t1")"), std::string::npos);

  // The catalogue name fills the texts; conversions left over stay as written.
  const std::string texts = app.writeFile(
      "texts.json", R"({"TREE_REVIVE_FACEBOOK_POST_TITLE":"Water my %s%s%n","TREE_REVIVE_FACEBOOK_POST_MESSAGE":"%d %s",)"
                    R"("TREE_REVIVE_FACEBOOK_POST_FOOTER":"Play %s"})");
  KWLocaleManager::sharedInstance()->configure(texts);
  TKFacebookManager::getSharedInstance()->setIsFacebookConnected(true);
  EXPECT_EQ(tree->handleCollisionOnObject("revival_announcement"), 5);
  EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), nullptr);
  // The post is not sent in the call itself; it follows on a later step, so nothing may have
  // reached the Java side yet.
  EXPECT_EQ(java.script.count("postMsgToFacebookWall"), 0u);
  app.step(2);
  const javaside::JavaCall post = java.script.last("postMsgToFacebookWall");
  ASSERT_EQ(post.args.size(), 4u);
  EXPECT_EQ(post.args[0].asString().rfind("Play ", 0), 0u);
  // Only the first conversion takes the name: "Water my %s%s%n" becomes "Water my row2%s%n". In
  // the message the first one is %d, and it is replaced by the name all the same.
  EXPECT_EQ(post.args[1].asString(), "Water my row2%s%n");
  EXPECT_EQ(post.args[2].asString(), "row2 %s");
  EXPECT_EQ(post.args[3].asString(), TKGameConstants::sharedGameConstants()->getFacebookIconsUrl() + "0.png");
  // Drops the test's texts, so that later tests do not read them.
  KWLocaleManager::purgeSharedInstance();
}

TEST_F(HarvestAndClearTest, WitheredTreeBouncesAndItsPolygonHasTheCrownAboveTheTrunk) {
  TKUITree* tree = placeTree("t1", 10, 2, 100);
  EXPECT_TRUE(tree->handelClickOnObject());
  // The bounce is near its peak after 0.1 seconds and back at scale 1 by 0.3. It must end at
  // exactly the old size, or repeated taps would slowly change the tree.
  app.advanceSeconds(0.1, 10);
  EXPECT_GT(tree->getScale(), 1.1f);
  app.advanceSeconds(0.2, 10);
  EXPECT_FLOAT_EQ(tree->getScale(), 1.0f);

  // Poly points (40, 20) and (10, 30): a trunk 10 wide and 30 high, a crown 40 by 20 to its left.
  TKPolygon* polygon = tree->getPolygonShap();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->getVertexCount(), 8);
  // The polygon lies in main scene coordinates, so the tree's position is converted before the
  // probes are added to it.
  const engine::Point at = Settings::convertToMainScene(tree->getPosition());
  struct Probe {
    float dx, dy;
    bool inside;
  };
  // The first probe hits the trunk and the second the crown. The third is under the crown, left of
  // the trunk, and the fourth above the trunk, right of the crown: both lie in the bounding box
  // but outside the shape.
  for (const Probe& p : {Probe{5, 10, true}, Probe{-30, 40, true}, Probe{-30, 10, false}, Probe{5, 45, false}}) {
    KWRef<TKPoint> point = KWMakeRef<TKPoint>(at.x + p.dx, at.y + p.dy);
    EXPECT_EQ(polygon->containsPoint(point.get()), p.inside) << p.dx << "," << p.dy;
  }

  // Moved, the tree's polygon stands where the tree now stands.
  tree->setPosition(tree->getPosition() + engine::Point(200, 100));
  tree->adjustPolyShapes();
  const engine::Point moved = Settings::convertToMainScene(tree->getPosition());
  KWRef<TKPoint> trunk = KWMakeRef<TKPoint>(moved.x + 5, moved.y + 10);
  // This is the old place of the trunk, which must no longer answer after the move.
  KWRef<TKPoint> left = KWMakeRef<TKPoint>(at.x + 5, at.y + 10);
  ASSERT_NE(tree->getPolygonShap(), nullptr);
  EXPECT_TRUE(tree->getPolygonShap()->containsPoint(trunk.get()));
  EXPECT_FALSE(tree->getPolygonShap()->containsPoint(left.get()));
}

// The barn of 10 holds 9, so the 2 fruits do not fit. The harvest is refused as a whole: no single
// fruit is taken and no harvest counted.
TEST_F(HarvestAndClearTest, FullBarnKeepsTheTreeReady) {
  TKUITree* tree = placeTree("t1", 10, 0, 100);
  ASSERT_TRUE(storage()->addItem(kFruit, 9));
  EXPECT_EQ(tree->handleCollisionOnObject(TKItemKey::kCollect), 4);
  EXPECT_EQ(tree->getTree()->getState(), TKTrees::kStateReady);
  EXPECT_EQ(tree->getTree()->getCurrentHarvestCount(), 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

// A chop takes its axe from the storage only when it ends. Until then the axe is counted as
// promised, so that a second tree cannot start on the same one.
TEST_F(HarvestAndClearTest, OneAxeChopsOneTreeAtATime) {
  ASSERT_TRUE(storage()->addItem(kAxe, 1));
  TKUITree* first = placeTree("t1", 10, 2, 100);
  TKUITree* second = placeTree("t2", 14, 2, 100);
  ASSERT_EQ(first->getTree()->getState(), TKTrees::kStateWithered);

  // Starts the chop; the axe is still in the barn, and the count of promised axes is what guards
  // it.
  EXPECT_EQ(first->handleCollisionOnObject(kAxe), 2);
  EXPECT_EQ(first->getCurrentState(), TKUITree::kStateRemoving);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 1);
  controller->setShowShortagePopUp(true);
  // One axe held and one promised leave none free, so the second tree answers 3 and stays as it
  // was.
  EXPECT_EQ(second->handleCollisionOnObject(kAxe), 3);
  EXPECT_EQ(second->getCurrentState(), TKUITree::kStateNormal);
  // The offer asks for the axe promised to the running chop and one more.
  auto* offer = dynamic_cast<TKResourceNeedPopUpLayer*>(app.findByTag(kPopUpTagResourceNeeded));
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->getRecords()->count(), 1);
  EXPECT_EQ(static_cast<TKResourceNeededInfo*>(offer->getRecords()->getValueAtIndex(0))->getRequireItemCount(), 1);
  // A bought axe starts the second chop.
  ASSERT_TRUE(storage()->addItem(kAxe, 1));
  // There are now 2 axes for 2 chops, so the second one starts and the promised count rises to 2.
  second->resourceNeededCallback(true, 4);
  EXPECT_EQ(second->getCurrentState(), TKUITree::kStateRemoving);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 2);

  const uint64_t xpBefore = experience();
  // Finishing the chop removes the tree, and its model is needed afterwards to look up the cell.
  KWRef<TKObject> model = KWRef<TKObject>::retain(first->getobjectModel());
  // The end of the animation settles the chop: axes go from 2 to 1, promised ones from 2 to 1, the
  // tool's experience is credited, the cell is cleared and the removal filed.
  first->completedAnimationSequenceNamed("remove");
  EXPECT_EQ(storage()->getCountForKey(kAxe), 1);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 1);
  EXPECT_EQ(experience(), xpBefore + kToolXp);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(model->getLocation()), nullptr);
  EXPECT_NE(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("trees"), nullptr);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(HarvestAndClearTest, TreeStaysWhenItsAxeWasSoldDuringTheChop) {
  ASSERT_TRUE(storage()->addItem(kAxe, 1));
  TKUITree* tree = placeTree("t1", 10, 2, 100);
  ASSERT_EQ(tree->handleCollisionOnObject(kAxe), 2);
  // Takes the axe away while the animation runs, so that the chop finds nothing to consume at its
  // end.
  ASSERT_TRUE(storage()->consumeItemForKey(kAxe, 1, engine::Point(0, 0)));
  const uint64_t xpBefore = experience();
  tree->completedAnimationSequenceNamed("remove");
  // The tree returns to normal and keeps its cell. The promise is still given back, as otherwise
  // the next axe would count as taken although no chop is running.
  EXPECT_EQ(tree->getCurrentState(), TKUITree::kStateNormal);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 0);
  EXPECT_EQ(experience(), xpBefore);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(tree->getobjectModel()->getLocation()), tree);
  // Filing the removal anyway would delete on the server a tree that still stands on the farm.
  EXPECT_EQ(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("trees"), nullptr);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(HarvestAndClearTest, ToolsCommittedToRunningRemovalsAreNotOfferedAgain) {
  // Two axes for three cacti: two removals can run, and the third has to find both axes promised.
  ASSERT_TRUE(storage()->addItem(kAxe, 2));
  TKUIObstacle* cacti[] = {placeObstacle("o1", kCactus, 3), placeObstacle("o2", kCactus, 5),
                           placeObstacle("o3", kCactus, 7)};
  EXPECT_EQ(cacti[0]->handleCollisionOnObject(kAxe), 2);
  EXPECT_EQ(cacti[1]->handleCollisionOnObject(kAxe), 2);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kAxe), 2);
  controller->setShowShortagePopUp(true);
  // An obstacle answers 1 for a missing tool, where a tree answers 3; the offer is shown in both
  // cases.
  EXPECT_EQ(cacti[2]->handleCollisionOnObject(kAxe), 1);
  EXPECT_EQ(cacti[2]->getCurrentState(), TKUIObstacle::kStateStanding);
  auto* offer = dynamic_cast<TKResourceNeedPopUpLayer*>(app.findByTag(kPopUpTagResourceNeeded));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(static_cast<TKResourceNeededInfo*>(offer->getRecords()->getValueAtIndex(0))->getRequireItemCount(), 1);
  controller->setShowShortagePopUp(false);
  // One being removed takes no second tool.
  EXPECT_EQ(cacti[0]->handleCollisionOnObject(kAxe), 1);

  const uint64_t xpBefore = experience();
  // Retained so that the location can be asked after the cactus has been removed.
  KWRef<TKObject> model = KWRef<TKObject>::retain(cacti[0]->getobjectModel());
  cacti[0]->completedAnimationSequenceNamed("remove");
  // Each finished removal uses one axe and gives back one promise. The second cactus is still
  // being removed, so one axe stays promised to it.
  EXPECT_EQ(storage()->getCountForKey(kAxe), 1);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kAxe), 1);
  EXPECT_EQ(experience(), xpBefore + kToolXp);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(model->getLocation()), nullptr);
  EXPECT_EQ(farms->getCurrentFarm()->getObstacles()->count(), 2);
  EXPECT_NE(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("obstacles"), nullptr);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

// Leaving the farm (a visit, a restart) takes the sprites off before their removals end.
TEST_F(HarvestAndClearTest, RemovalsTakenOffTheFarmMidwayFreeTheirTools) {
  ASSERT_TRUE(storage()->addItem(kAxe, 3));
  ASSERT_TRUE(storage()->addItem(kDynamite, 1));
  TKUITree* tree = placeTree("t1", 10, 2, 100);
  TKUIObstacle* finished = placeObstacle("o1", kCactus, 3);
  TKUIObstacle* cactus = placeObstacle("o2", kCactus, 5);
  TKUIObstacle* rock = placeObstacle("o3", kDynamiteRock, 7);
  ASSERT_EQ(tree->handleCollisionOnObject(kAxe), 2);
  ASSERT_EQ(finished->handleCollisionOnObject(kAxe), 2);
  ASSERT_EQ(cactus->handleCollisionOnObject(kAxe), 2);
  ASSERT_EQ(rock->handleCollisionOnObject(kDynamite), 2);
  finished->completedAnimationSequenceNamed("remove");
  ASSERT_EQ(TKUIObstacle::getConsumedToolCountForKey(kAxe), 2);
  ASSERT_EQ(TKUIObstacle::getConsumedToolCountForKey(kDynamite), 1);

  farms->removeAllFarmObjects();
  sprites.clear();
  // Only the unfinished removals give back what they held; the finished one took its axe.
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kAxe), 0);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kDynamite), 0);
  EXPECT_EQ(storage()->getCountForKey(kAxe), 2);
  EXPECT_EQ(storage()->getCountForKey(kDynamite), 1);
}

// Both tools are in stock, so a refusal can only come from the wrong kind. It must promise
// nothing, or the tool would be missing for the obstacle it fits.
TEST_F(HarvestAndClearTest, ObstaclesTakeOnlyTheirOwnKindOfTool) {
  ASSERT_TRUE(storage()->addItem(kAxe, 1));
  ASSERT_TRUE(storage()->addItem(kDynamite, 1));
  TKUIObstacle* rock = placeObstacle("o1", kDynamiteRock, 3);
  TKUIObstacle* cactus = placeObstacle("o2", kCactus, 5);
  EXPECT_EQ(rock->handleCollisionOnObject(kAxe), 1);
  EXPECT_EQ(cactus->handleCollisionOnObject(kDynamite), 1);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kAxe), 0);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kDynamite), 0);
  EXPECT_EQ(rock->handleCollisionOnObject(kDynamite), 2);
  EXPECT_EQ(TKUIObstacle::getConsumedToolCountForKey(kDynamite), 1);
}

// The cactus is animated and has its node as soon as it is placed; the rock gets one only for its
// removal and shows a plain picture until then.
TEST_F(HarvestAndClearTest, ObstacleNodeShowsAlwaysOrOnlyForTheRemoval) {
  TKUIObstacle* cactus = placeObstacle("o1", kCactus, 5);
  TKUIObstacle* rock = placeObstacle("o2", kDynamiteRock, 3);
  EXPECT_NE(cactus->getAnimationNode(), nullptr);
  EXPECT_TRUE(cactus->isScheduled(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation)));
  app.advanceSeconds(20, 1000);
  // The wait before the normal animation is over within 20 seconds, and the selector takes itself
  // off the schedule.
  EXPECT_FALSE(cactus->isScheduled(ENGINE_SCHEDULE_SEL(TKUIObstacle::startNormalAnimation)));

  // A plain obstacle bounces on a tap and has its node once its removal starts.
  EXPECT_EQ(rock->getAnimationNode(), nullptr);
  // Without a node there is no tap animation to play, so the rock itself is scaled up and back.
  EXPECT_TRUE(rock->handelClickOnObject());
  app.advanceSeconds(0.1, 10);
  EXPECT_GT(rock->getScale(), 1.15f);
  app.advanceSeconds(0.2, 10);
  EXPECT_FLOAT_EQ(rock->getScale(), 1.0f);
  ASSERT_TRUE(storage()->addItem(kDynamite, 1));
  EXPECT_EQ(rock->handleCollisionOnObject(kDynamite), 2);
  EXPECT_NE(rock->getAnimationNode(), nullptr);

  // The catalogue polygon moves with the obstacle.
  ASSERT_NE(rock->getPolygonShap(), nullptr);
  EXPECT_EQ(rock->getPolygonShap()->getVertexCount(), 3);
  const engine::Point at = Settings::convertToMainScene(rock->getPosition());
  // The polygon stands on the obstacle's position and reaches upwards, so 5 above is inside and 5
  // below is outside.
  KWRef<TKPoint> inside = KWMakeRef<TKPoint>(at.x, at.y + 5);
  KWRef<TKPoint> outside = KWMakeRef<TKPoint>(at.x, at.y - 5);
  EXPECT_TRUE(rock->getPolygonShap()->containsPoint(inside.get()));
  EXPECT_FALSE(rock->getPolygonShap()->containsPoint(outside.get()));
}

// ---- objects off view until first shown ----

// Trees and patches out of the view at the build make their pictures when a frame first shows
// them; until then their timers, notifications, cells and operations work as for the others.
class FirstShowGrowingTest : public HarvestAndClearTest {
 protected:
  // Writes small layouts for the tree and the crop, so that their nodes really play named
  // sequences and the tests can compare what is shown.
  void SetUp() override {
    HarvestAndClearTest::SetUp();
    if (HasFatalFailure()) return;
    window = engine::Director::getInstance()->getWinSize();
    // The farm's opening position; tests go back to it before each case and scroll from it.
    start = farmLayer->getPosition();
    const std::string trees = TKUtil::getResourceFolderPath(VGObject::getObjectForKey(kFruitTree), 2);
    std::filesystem::create_directories(trees);
    testsupport::LayoutBuilder tree("Node");
    // These are the names the tree plays while growing, when tapped and while being chopped. The
    // node must know a name for it to be reported as running.
    for (const char* name : {"tree1", "tree2", "grown", "tap_tree1", "tap_tree2", "tap_grown", "remove"}) tree.timeline(name, 0.5f);
    tree.write(trees, "tree.ccbi");
    const std::string crops = TKUtil::getResourceFolderPath(VGObject::getObjectForKey(kCrop), 2);
    std::filesystem::create_directories(crops);
    testsupport::LayoutBuilder("Node").timeline("3", 0.5f).timeline("4", 0.5f).write(crops, "1.ccbi");
  }

  engine::Point onScreen() const { return engine::Point(window.width / 2, window.height / 2); }
  // One whole window width left of the edge. In a window 1000 wide this is x = -1000, and
  // scrolling by the difference to the middle, 1500, brings it to 500.
  engine::Point offScreen() const { return engine::Point(-window.width, window.height / 2); }
  // Puts the object at the world point of the farm's opening view.
  void standAt(TKUIObject* object, const engine::Point& world) { object->setPosition(farmLayer->convertToNodeSpace(world)); }
  // Scrolls the farm so that what stood off screen stands in the middle.
  void scrollHiddenIntoView() { farmLayer->setPosition(start + (onScreen() - offScreen())); }

  // A tree as loading places it, started the seconds ago with the harvests taken.
  TKUITree* tree(const char* cid, int x, int harvests, int32_t startedAgo, const engine::Point& world) {
    TKUITree* placed = placeTree(cid, x, harvests, startedAgo);
    // Moves only the sprite. The grid keeps the cell of the model, so lookups by cell still work
    // for a tree placed off screen.
    standAt(placed, world);
    return placed;
  }
  // A patch as loading places it, sown the seconds ago.
  TKUIPllowPatch* sown(const char* cid, int x, int32_t sownAgo, const engine::Point& world) {
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>(cid, GridPoint{x, 5}, kPatch, kObjectTypeCrop);
    // Crop and start time are set before the sprite is made, as they would be in a patch read from
    // the server.
    model->setCropKey(kCrop);
    model->setHarvestTime(serverNow() - sownAgo);
    TKUIPllowPatch* patch = place<TKUIPllowPatch>(model.get(), kObjectTypeCrop);
    standAt(patch, world);
    patch->replaceImagewithCCbi(false);
    // The argument is empty here; the crop is taken from the key in the model.
    patch->populteCropState("");
    return patch;
  }
  // Gives an empty string when there is no node, no manager or no running sequence, so a withered
  // tree can be compared like the others.
  static std::string sequenceOf(TKUITree* tree) {
    TKTreeUI* node = tree->getTreeNode();
    engine::LayoutAnimationManager* manager = node ? node->getAnimationManager() : nullptr;
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    return name ? name : "";
  }
  static std::string cropPictureOf(TKUIPllowPatch* patch) {
    // The prefix keeps a ripe crop's sequence apart from the file name of a stage picture, so the
    // two can never compare as equal by chance.
    if (TKCropUI* node = patch->getCropNode()) return "node " + sequenceOf(node);
    return pictureOf(patch);
  }
  static std::string sequenceOf(TKCropUI* node) {
    engine::LayoutAnimationManager* manager = node->getAnimationManager();
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    return name ? name : "";
  }

  engine::Size window;
  engine::Point start;
};

// Each case builds two equal objects, one in view and one out of it, and scrolls the second in
// later. The one shown from the start is the measure, so the test needs no picture names of its
// own.
TEST_F(FirstShowGrowingTest, ObjectsScrolledIntoViewShowWhatTheOnesBuiltInViewShow) {
  struct Case {
    const char* why;
    int32_t ago;  // started or sown that many seconds ago
    int harvests;
  };
  const Case trees[] = {
      {"a growing tree", 10, 0},
      {"a tree past half its growth", 60, 0},
      {"a ready tree", 200, 0},
      {"a withered tree", 200, 2},
  };
  for (const Case& c : trees) {
    // The case before left the farm scrolled, which would put the hidden object into view from the
    // start.
    farmLayer->setPosition(start);
    TKUITree* shown = tree("t1", 10, c.harvests, c.ago, onScreen());
    TKUITree* hidden = tree("t2", 14, c.harvests, c.ago, offScreen());
    // Visuals are made by the frame that first shows an object, so one step builds the visible
    // twin only.
    app.step();
    EXPECT_TRUE(shown->hasBuiltVisual()) << c.why;
    EXPECT_FALSE(hidden->hasBuiltVisual()) << c.why;
    EXPECT_EQ(hidden->getTreeNode(), nullptr) << c.why;
    scrollHiddenIntoView();
    app.step();
    ASSERT_TRUE(hidden->hasBuiltVisual()) << c.why;
    EXPECT_EQ(sequenceOf(hidden), sequenceOf(shown)) << c.why;
    // Compares only whether there is a node, as the withered trees have none.
    EXPECT_EQ(hidden->getTreeNode() != nullptr, shown->getTreeNode() != nullptr) << c.why;
    EXPECT_EQ(testsupport::pictureFileOf(hidden->getImage()), testsupport::pictureFileOf(shown->getImage())) << c.why;
    EXPECT_FLOAT_EQ(hidden->getImage()->getScaleX(), shown->getImage()->getScaleX()) << c.why;
    EXPECT_EQ(hidden->getImage()->getAnchorPoint(), shown->getImage()->getAnchorPoint()) << c.why;
    EXPECT_EQ(hidden->getImage()->getParent(), hidden) << c.why;
    // The next case uses the same cids and cells again, so the sprites leave the layer, the
    // references and the grid.
    for (auto& sprite : sprites) sprite->removeFromParentAndCleanup(true);
    sprites.clear();
    grid->clearAllGridObjects();
  }
  const Case patches[] = {
      {"a crop just sown", 0, 0},
      {"a crop in its second stage", 60, 0},
      {"a ripe crop", 200, 0},
  };
  for (const Case& c : patches) {
    farmLayer->setPosition(start);
    TKUIPllowPatch* shown = sown("p1", 5, c.ago, onScreen());
    TKUIPllowPatch* hidden = sown("p2", 7, c.ago, offScreen());
    app.step();
    EXPECT_FALSE(hidden->hasBuiltVisual()) << c.why;
    // The state comes from the crop and its start time, so it is right before any picture exists.
    EXPECT_EQ(hidden->getCurrentstate(), shown->getCurrentstate()) << c.why << ": the state needs no picture";
    scrollHiddenIntoView();
    app.step();
    ASSERT_TRUE(hidden->hasBuiltVisual()) << c.why;
    EXPECT_EQ(cropPictureOf(hidden), cropPictureOf(shown)) << c.why;
    EXPECT_EQ(hidden->getImage()->getAnchorPoint(), shown->getImage()->getAnchorPoint()) << c.why;
    for (auto& sprite : sprites) sprite->removeFromParentAndCleanup(true);
    sprites.clear();
    grid->clearAllGridObjects();
  }
}

// Both pairs start 10 seconds into a growth of 100. What was due at the start must not be kept for
// later: the visual is made from the state at the moment it is first shown.
TEST_F(FirstShowGrowingTest, AnObjectThatGrewWhileOffViewShowsItsStageOfNow) {
  TKUITree* shown = tree("t1", 10, 0, 10, onScreen());
  TKUITree* hidden = tree("t2", 14, 0, 10, offScreen());
  TKUIPllowPatch* field = sown("p1", 5, 10, onScreen());
  TKUIPllowPatch* far = sown("p2", 7, 10, offScreen());
  app.step();
  ASSERT_EQ(sequenceOf(shown), "tree1");
  EXPECT_EQ(pictureOf(field), "Crop_Stage_1.png");
  // Its growth timer and ready notification run without a picture.
  EXPECT_TRUE(hidden->isScheduled(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer)));
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getNotificationsForOperationId("t2").size(), 1u);
  EXPECT_TRUE(far->isScheduled(ENGINE_SCHEDULE_SEL(TKUIPllowPatch::cropTimer)));

  // Brings the growth to 55 of 100 seconds, past the change at 50, while the hidden objects still
  // have no visual to update.
  app.advanceSeconds(45, 1000);
  EXPECT_FALSE(hidden->hasBuiltVisual());
  EXPECT_FALSE(far->hasBuiltVisual());
  EXPECT_EQ(far->getCurrentstate(), kPatchStatePlanted);
  scrollHiddenIntoView();
  app.step();
  // The tree goes straight to its second stage, without showing the first that it had when it was
  // placed.
  EXPECT_EQ(sequenceOf(hidden), "tree2");
  EXPECT_EQ(pictureOf(far), "Crop_Stage_2.png");

  // At 115 seconds the growth is over. Once built, the formerly hidden objects follow their timers
  // like the others.
  app.advanceSeconds(60, 1000);
  EXPECT_EQ(sequenceOf(hidden), "grown");
  EXPECT_NE(far->getCropNode(), nullptr) << "the ripe crop's node";
  EXPECT_EQ(far->getImage()->getChildByTag(TKUIPllowPatch::kStaticImageTag), nullptr);
}

// Operations cannot wait for a frame to show the object: those that play an animation have to make
// the missing node themselves, or its end would never be reported and the operation never
// completed.
TEST_F(FirstShowGrowingTest, TapsAndHarvestsReachObjectsOffView) {
  // A ready tree gives its fruit and grows again; a withered one is chopped with the axe.
  TKUITree* ready = tree("t1", 10, 0, 200, offScreen());
  TKUITree* withered = tree("t2", 14, 2, 200, offScreen());
  TKUIPllowPatch* ripe = sown("p1", 5, 200, offScreen());
  app.step();
  ASSERT_FALSE(ready->hasBuiltVisual());
  EXPECT_EQ(ready->handleCollisionOnObject(TKItemKey::kCollect), 2);
  EXPECT_EQ(storage()->getCountForKey(kFruit), 2);
  // This is the state the tree keeps for itself, which is set even though no node has been shown
  // for it.
  EXPECT_EQ(ready->getAnimationState(), "tree1");
  EXPECT_TRUE(ready->isScheduled(ENGINE_SCHEDULE_SEL(TKUITree::cropTimer)));
  EXPECT_TRUE(ready->handelClickOnObject());
  EXPECT_EQ(sequenceOf(ready), "tap_tree1") << "a tap plays on the tree's node";

  ASSERT_TRUE(storage()->addItem(kAxe, 1));
  EXPECT_EQ(withered->handleCollisionOnObject(kAxe), 2);
  // The chop has made the node it needs, and its sequence is the one that later ends the removal.
  EXPECT_EQ(sequenceOf(withered), "remove");
  // Kept alive past the removal so that the tree's cell can be looked up.
  KWRef<TKTrees> chopped = KWRef<TKTrees>::retain(withered->getTree());
  withered->completedAnimationSequenceNamed("remove");
  EXPECT_EQ(storage()->getCountForKey(kAxe), 0);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(chopped->getLocation()), nullptr);

  const uint64_t xpBefore = experience();
  EXPECT_EQ(ripe->handleCollisionOnObject(kPllowOperationHarvest, nullptr, ""), 2);
  EXPECT_EQ(storage()->getCountForKey(kCrop), kCropOutput);
  ASSERT_NE(ripe->getCropNode(), nullptr) << "the harvest plays on the crop's node";
  // From here on it goes as for a patch in view: the experience is credited and the empty ground
  // is shown again.
  ripe->getCropNode()->completedAnimationSequenceNamed("4");
  EXPECT_EQ(experience(), xpBefore + kCropXp);
  EXPECT_EQ(pictureOf(ripe), "base.png");
}

}  // namespace
}  // namespace farmobjects
