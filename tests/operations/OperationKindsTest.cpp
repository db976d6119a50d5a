// The operation kinds over real farm objects, dragged with the finger: the factory's choice,
// seeds and the cutter across patches, feed across pens, recipes dropped on makers, and the
// basket over decorations.
#include <string>
#include <vector>

#include "OperationsFixture.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/Operations/TKAnimalOperation.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/UI/Operations/TKDecorationOperation.h"
#include "Classes/UI/Operations/TKMakerOperation.h"
#include "Classes/UI/Operations/TKObstacleOperation.h"
#include "Classes/UI/Operations/TKOperationFactory.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/UI/Operations/TKPllowPatchOperation.h"
#include "Classes/UI/Operations/TKTreeOperation.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/LabelTTF.h"

namespace operations {
namespace {

// Fixture for drags over real farm objects. A test places models and their sprites with the At
// helpers, calls offer to select one and put the factory's icon in the open window, then drives
// the finger by hand or through dragOver. It checks the sprites, the storage, the analytics events
// and where the icon ended up.
class OperationKindsTest : public OperationsTest {
 protected:
  // The selection is cleared while the selected sprite is surely still alive, then the references
  // in sprites are dropped, and the base fixture takes down the rest last.
  void TearDown() override {
    controller->setSelectedObject(nullptr);
    sprites.clear();
    OperationsTest::TearDown();
  }

  // Places a model and its sprite on the farm, as loading does.
  template <class Sprite>
  Sprite* place(TKObject* model, tk_kObjectType type) {
    // The model joins the farm manager first, then the sprite is built from it. The factory hands
    // back an owned reference, so adopt takes it over without adding one. A copy goes into
    // sprites, which keeps the returned raw pointer usable until TearDown even if the sprite
    // leaves the farm layer.
    TKGameState::sharedGameState()->getFarmManager()->addObject(model, type);
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    farmLayer->addChild(sprite.get());
    // Registers the footprint in the grid from the model's location and size. Lookups by cell,
    // such as the one in animalAt, go through this grid, so adding the sprite to the layer is not
    // enough for it to be found.
    grid->updateObjectAreaGrid(sprite.get(), model->getLocation(), model->getSize(), layer);
    sprites.push_back(sprite);
    // The cast gives null when the factory built another kind of sprite than the helper asked for.
    // The expectation only records the failure, so null is still returned to the caller.
    auto* typed = dynamic_cast<Sprite*>(sprite.get());
    EXPECT_NE(typed, nullptr);
    return typed;
  }
  // Places an empty patch. Tests that need a planted one call handleCollisionOnObject on it
  // afterwards with a seed from the storage.
  TKUIPllowPatch* patchAt(const char* cid, GridPoint at) {
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>(cid, at, farmobjects::kPatch, kObjectTypeCrop);
    TKUIPllowPatch* patch = place<TKUIPllowPatch>(model.get(), kObjectTypeCrop);
    patch->replaceImagewithCCbi(false);
    patch->populteCropState("");
    return patch;
  }
  // A fruit tree with the harvests taken, planted long enough ago to be ready.
  TKUITree* treeAt(const char* cid, GridPoint at, int harvests) {
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    const int32_t now = static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime());
    KWRef<KWMap> map = farmobjects::mapFromJson(
        std::string(R"({"cid":")") + cid + R"(","meta_id":")" + farmobjects::kFruitTree + R"(","pos_x":)" +
        std::to_string(at.x) + R"(,"pos_y":)" + std::to_string(at.y) + R"(,"harvest_count":)" +
        std::to_string(harvests) + R"(,"started_at":)" + std::to_string(now - 1000) + "}");
    EXPECT_TRUE(model->populate(map.get()));
    TKUITree* tree = place<TKUITree>(model.get(), kObjectTypeTree);
    tree->replaceImagewithCCbi(false);
    tree->adjustPolyShapes();
    return tree;
  }
  TKUIObstacle* obstacleAt(const char* cid, GridPoint at) {
    KWRef<TKObstacle> model = KWMakeRef<TKObstacle>(cid, at, farmobjects::kDynamiteRock, kObjectTypeObstacle);
    TKUIObstacle* obstacle = place<TKUIObstacle>(model.get(), kObjectTypeObstacle);
    obstacle->adjustPolyShapes();
    return obstacle;
  }
  // A pen of the item whose footprint ends at the cell; its animals are placed by animalAt.
  TKUIHabitant* penAt(const char* cid, const char* key, GridPoint at) {
    // With the pen placed at (12, 20), the cell (11, 19) lies inside its footprint, which is why
    // the tests put animals one cell back from the corner in both directions.
    KWRef<TKHabitant> model = KWMakeRef<TKHabitant>(cid, at, key, kObjectTypeHabitat);
    return place<TKUIHabitant>(model.get(), kObjectTypeHabitat);
  }
  // A hungry animal bought into the pen, standing where a finger on the cell touches it.
  TKUIAnimal* animalAt(TKUIHabitant* pen, const char* cid, GridPoint cell) {
    // Guards the test's own geometry: if the cell were outside the pen, a finger there would reach
    // something else and the later expectations would fail for a misleading reason.
    EXPECT_EQ(grid->getUIObjectAtModelPoint(cell), pen) << "the cell is the pen's";
    KWRef<TKAnimal> model = KWMakeRef<TKAnimal>(cid, makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal);
    auto* animal = new TKUIAnimal(model.get(), engine::Point(0, 0));
    pen->addAnimalToHabitant(animal);
    // The model starts at (0, 0) and the sprite is moved here, after it has joined the pen, so
    // this position is the one that stands. The touch point of the cell is converted because a
    // child's position is relative to its parent.
    animal->setPosition(pen->convertToNodeSpace(cellPoint(cell)));
    return animal;
  }
  // A built, idle maker with two free slots whose footprint ends at the cell, with an opaque
  // picture so that a finger finds it.
  TKUIMaker* makerAt(const char* cid, GridPoint at) {
    KWRef<TKMaker> model = KWMakeRef<TKMaker>();
    // The maker's start time is 0, so nothing is in production, and its creation time lies 1000
    // seconds before kNow. The two available slots bound how many recipes a test can queue on it.
    KWRef<KWMap> map = farmobjects::mapFromJson(
        std::string(R"({"cid":")") + cid + R"(","meta_id":")" + farmobjects::kMaker + R"(","pos_x":)" +
        std::to_string(at.x) + R"(,"pos_y":)" + std::to_string(at.y) + R"(,"state":3,"started_at":0,"created_at":)" +
        std::to_string(kNow - 1000) + R"(,"available_slots":2})");
    EXPECT_TRUE(model->populate(map.get()));
    TKUIMaker* maker = place<TKUIMaker>(model.get(), kObjectTypeMaker);
    // The picture is centred on (0, 40) in the image node. The recipe test converts that same
    // point to world space to get a drop point on the maker, so the two must change together.
    engine::Sprite* picture = engine::Sprite::create(kIconImage);
    picture->setScale(2);
    picture->setPosition(engine::Point(0, 40));
    maker->getImage()->addChild(picture);
    return maker;
  }
  static int queued(TKUIMaker* maker) {
    // The maker may have no list at all, which counts as nothing queued.
    KWArray* list = maker->getMakerOperations();
    return list ? list->count() : 0;
  }
  TKUIDecoration* decorationAt(const char* cid, GridPoint at) {
    KWRef<TKObject> model = KWRef<TKObject>::adopt(new TKDecoration(cid, at, farmobjects::kFenceA, kObjectTypeDecoration));
    return place<TKUIDecoration>(model.get(), kObjectTypeDecoration);
  }

  // The window over the selected object with the factory's icon for the key in it.
  TKOperation* offer(TKUIObject* selected, const char* key) {
    // Closing whatever window is still open lets a test call offer several times, for a second
    // icon or for each row of a table.
    controller->removeAttributeWindow(false, true);
    controller->setSelectedObject(selected);
    TKAttributeWindow* window = openWindow();
    // The selection above must already be set, since the factory picks the kind of operation from
    // the selected object and returns null when there is none. The slot (200, 120) is the position
    // an unused icon is expected to return to.
    TKOperation* icon = TKOperationFactory::createObjectR(key, kIconImage, engine::Point(200, 120));
    EXPECT_NE(icon, nullptr) << key;
    if (!icon) return nullptr;
    // The fixture keeps its own reference to the icon, so tests can still ask for its parent or
    // last result after the drag has removed it from the scene.
    icons.push_back(engine::RefPtr<TKOperation>::adopt(icon));
    window->addChild(icon);
    return icon;
  }
  // Press on the icon, a move over each cell in turn, release on the last.
  void dragOver(TKOperation* icon, const std::vector<GridPoint>& cells) {
    // An empty list gives a press and release on the icon itself. Naming a cell twice gives two
    // moves at the same point, which feeding needs because its first move over a pen only finds
    // the pen. The release repeats the last point without another move.
    app.press(onIcon(icon));
    for (GridPoint cell : cells) app.move(cellPoint(cell));
    app.release(cells.empty() ? onIcon(icon) : cellPoint(cells.back()));
  }

  std::vector<engine::RefPtr<TKUIObject>> sprites;
};

TEST_F(OperationKindsTest, TheFactoryBuildsTheKindOfTheSelectedObject) {
  TKUIPllowPatch* empty = patchAt("p1", makeGridPoint(10, 20));
  TKUIPllowPatch* planted = patchAt("p2", makeGridPoint(12, 20));
  ASSERT_TRUE(storage()->addItem(kSeed, 1));
  // A result of 2 means that the seed was planted. The single seed in the storage is used up by
  // this.
  ASSERT_EQ(planted->handleCollisionOnObject(kPllowOperationPlant, nullptr, kSeed), 2);
  TKUIDecoration* decoration = decorationAt("d1", makeGridPoint(14, 20));

  controller->setSelectedObject(empty);
  auto plant = engine::RefPtr<TKOperation>::adopt(TKOperationFactory::createObjectR(kSeed, kIconImage, engine::Point(7, 8)));
  auto* plantKind = dynamic_cast<TKPllowPatchOperation*>(plant.get());
  ASSERT_NE(plantKind, nullptr);
  EXPECT_EQ(plantKind->getOperaitionType(), kPllowOperationPlant);
  EXPECT_EQ(plant->getKey(), kSeed);
  EXPECT_EQ(plant->getInitialPosition(), engine::Point(7, 8));
  EXPECT_EQ(plant->getPosition(), engine::Point(7, 8));
  EXPECT_TRUE(plant->isEnabled());

  controller->setSelectedObject(planted);
  // The crop was planted a moment ago and the clock has not moved, so the cutter's harvest kind
  // does not depend on the crop being ripe.
  auto cut = engine::RefPtr<TKOperation>::adopt(
      TKOperationFactory::createObjectR(TKItemKey::kCollect, kIconImage, engine::Point()));
  ASSERT_NE(dynamic_cast<TKPllowPatchOperation*>(cut.get()), nullptr);
  EXPECT_EQ(static_cast<TKPllowPatchOperation*>(cut.get())->getOperaitionType(), kPllowOperationHarvest);
  EXPECT_TRUE(cut->isEnabled()) << "a key without a catalogue row is never locked";

  controller->setSelectedObject(decoration);
  auto basket = engine::RefPtr<TKOperation>::adopt(TKOperationFactory::createObjectR("basket", kIconImage, engine::Point()));
  EXPECT_NE(dynamic_cast<TKDecorationOperation*>(basket.get()), nullptr);

  // With nothing selected the factory has no kind to choose, so it returns null instead of a
  // default operation.
  controller->setSelectedObject(nullptr);
  EXPECT_EQ(TKOperationFactory::createObjectR(kSeed, kIconImage, engine::Point()), nullptr);
}

TEST_F(OperationKindsTest, AnItemAboveThePlayersLevelIsGreyedAndStaysPut) {
  // One level short of the seed's level. The three seeds in the storage show that the lock, not a
  // lack of stock, disables the icon and hides its count badge.
  TKGameState::sharedGameState()->getUser()->setLevel(kLockedSeedLevel - 1);
  ASSERT_TRUE(storage()->addItem(kLockedSeed, 3));
  TKUIPllowPatch* patch = patchAt("p1", makeGridPoint(10, 20));
  TKOperation* icon = offer(patch, kLockedSeed);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isEnabled());
  EXPECT_EQ(icon->getOpacity(), TKOperation::kDisabledOpacity);
  EXPECT_FALSE(icon->getCountSprite()->isVisible());
  dragOver(icon, {makeGridPoint(10, 20)});
  EXPECT_EQ(patch->getCurrentstate(), kPatchStateEmpty);
  EXPECT_EQ(storage()->getCountForKey(kLockedSeed), 3);
  EXPECT_NE(controller->getAttributeWindow(), nullptr);

  // The limit is inclusive: a player exactly at the seed's level gets an enabled icon.
  TKGameState::sharedGameState()->getUser()->setLevel(kLockedSeedLevel);
  TKOperation* unlocked = offer(patch, kLockedSeed);
  ASSERT_NE(unlocked, nullptr);
  EXPECT_TRUE(unlocked->isEnabled());
}

// Three seeds meet three patches, one move each. The drag is driven step by step because the
// icon's parent, the hidden window and the missing event can only be seen before the finger lifts.
TEST_F(OperationKindsTest, ASeedAcrossThreeEmptyPatchesPlantsThreeAndReportsOnce) {
  ASSERT_TRUE(storage()->addItem(kSeed, 3));
  std::vector<TKUIPllowPatch*> patches;
  const std::vector<GridPoint> cells = {makeGridPoint(10, 20), makeGridPoint(11, 20), makeGridPoint(12, 20)};
  for (size_t i = 0; i < cells.size(); ++i) patches.push_back(patchAt(("p" + std::to_string(i)).c_str(), cells[i]));
  TKOperation* icon = offer(patches[0], kSeed);
  ASSERT_NE(icon, nullptr);

  app.press(onIcon(icon));
  app.move(cellPoint(cells[0]));
  EXPECT_EQ(icon->getParent(), controller->getMainScene()) << "the first planting takes the icon out of the window";
  EXPECT_EQ(icon->getZOrder(), kZOrderScenePlowOperation);
  EXPECT_EQ(icon->getTag(), 13);
  EXPECT_FALSE(controller->getAttributeWindow()->isVisible());
  app.move(cellPoint(cells[1]));
  app.move(cellPoint(cells[2]));
  // The label follows the drag: 3 seeds less one per patch leaves 0 while the finger is still
  // down.
  EXPECT_STREQ(icon->getCountLabel()->getString(), "0");
  EXPECT_TRUE(eventItems("CROPPLANT").empty()) << "nothing is reported before the finger lifts";
  app.release(cellPoint(cells[2]));

  for (TKUIPllowPatch* patch : patches) EXPECT_EQ(patch->getCurrentstate(), kPatchStatePlanted);
  EXPECT_EQ(storage()->getCountForKey(kSeed), 0);
  const std::vector<std::string> events = eventItems("CROPPLANT");
  ASSERT_EQ(events.size(), 1u);
  // The three plantings of one crop are summed into a single entry with crop_num 3, not sent as
  // three entries or three events.
  EXPECT_EQ(events[0], std::string(R"([{"crop_id":")") + kSeed + R"(","crop_num":3}])");
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  EXPECT_EQ(icon->getParent(), nullptr);
}

TEST_F(OperationKindsTest, TheCutterAcrossRipePatchesHarvestsThemAndReportsOnce) {
  ASSERT_TRUE(storage()->addItem(kSeed, 2));
  const std::vector<GridPoint> cells = {makeGridPoint(10, 20), makeGridPoint(11, 20)};
  std::vector<TKUIPllowPatch*> patches;
  for (size_t i = 0; i < cells.size(); ++i) {
    patches.push_back(patchAt(("p" + std::to_string(i)).c_str(), cells[i]));
    // Planting directly uses both seeds, so the storage is at 0 before the harvest and the 4
    // expected below comes from the crops alone.
    ASSERT_EQ(patches.back()->handleCollisionOnObject(kPllowOperationPlant, nullptr, kSeed), 2);
  }
  // The plantings made here are counted too; drop their counts unsent.
  TKAnalyticsManager::sharedTKAnalyticsManager()->logHarvestOrFeedEvent("", "crop_id", "crop_num");
  // The clock must pass the crop's growing time before the cutter is used, otherwise the patches
  // would still be growing and nothing could be harvested.
  app.advanceSeconds(101, 1000);
  TKOperation* icon = offer(patches[0], TKItemKey::kCollect);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(static_cast<TKPllowPatchOperation*>(icon)->getOperaitionType(), kPllowOperationHarvest);
  dragOver(icon, cells);
  for (TKUIPllowPatch* patch : patches) EXPECT_EQ(patch->getCurrentstate(), kPatchStateEmpty);
  EXPECT_EQ(storage()->getCountForKey(kSeed), 4) << "two crops of two each";
  const std::vector<std::string> events = eventItems("CROPHARVEST");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::string(R"([{"crop_id":")") + kSeed + R"(","crop_num":2}])");
  // This would fail if the two plantings of the setup were still counted when the harvest is
  // reported.
  EXPECT_TRUE(eventItems("CROPPLANT").empty());
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
}

// Each row needs two patches in opposite states: the selected one yields the icon and the target
// is one that icon cannot work on. The target, the seed count and the window must all be left as
// they were.
TEST_F(OperationKindsTest, APatchInTheWrongStateIsSkipped) {
  // The selected patch decides the icon's kind; the finger then reaches the other one.
  struct Case {
    const char* why;
    bool targetPlanted;
    const char* key;
    GridPoint selectedAt, targetAt;
  };
  const Case cases[] = {
      {"a seed over a planted patch", true, kSeed, makeGridPoint(14, 24), makeGridPoint(10, 20)},
      {"the cutter over an empty patch", false, TKItemKey::kCollect, makeGridPoint(16, 24), makeGridPoint(12, 20)},
  };
  ASSERT_TRUE(storage()->addItem(kSeed, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Objects of the first row stay on the farm during the second, so the ids carry the key and
    // each row has its own cells.
    TKUIPllowPatch* selected = patchAt((std::string("s") + c.key).c_str(), c.selectedAt);
    TKUIPllowPatch* target = patchAt((std::string("t") + c.key).c_str(), c.targetAt);
    // Exactly one patch of the pair gets planted. For the seed row it is the target, so the
    // selected patch is empty and offers planting. For the cutter row it is the selected patch, so
    // the target is empty.
    TKUIPllowPatch* planted = c.targetPlanted ? target : selected;
    ASSERT_EQ(planted->handleCollisionOnObject(kPllowOperationPlant, nullptr, kSeed), 2);
    const tk_kPatchState before = target->getCurrentstate();
    // Read after the planting above, which uses a seed itself: the count is 3 in the first row and
    // 2 in the second, and the drag must not change it.
    const int seeds = storage()->getCountForKey(kSeed);
    TKOperation* icon = offer(selected, c.key);
    ASSERT_NE(icon, nullptr);
    dragOver(icon, {c.targetAt});
    EXPECT_EQ(target->getCurrentstate(), before);
    EXPECT_EQ(storage()->getCountForKey(kSeed), seeds);
    ASSERT_NE(controller->getAttributeWindow(), nullptr) << "the window stays open";
    EXPECT_EQ(icon->getParent(), controller->getAttributeWindow());
    controller->removeAttributeWindow(true, false);
  }
}

TEST_F(OperationKindsTest, ASeedThatTouchesNoPatchGoesHomeWithTheWindowOpen) {
  ASSERT_TRUE(storage()->addItem(kSeed, 3));
  TKUIPllowPatch* patch = patchAt("p1", makeGridPoint(14, 24));
  TKOperation* icon = offer(patch, kSeed);
  ASSERT_NE(icon, nullptr);
  // Both cells are bare ground, away from the patch at (14, 24). Since nothing was planted, the
  // icon returns to its slot and rest scale, and the selection, the window and the seeds are kept.
  dragOver(icon, {makeGridPoint(10, 20), makeGridPoint(11, 21)});
  EXPECT_EQ(icon->getParent(), controller->getAttributeWindow());
  EXPECT_EQ(icon->getPosition(), engine::Point(200, 120));
  EXPECT_FLOAT_EQ(icon->getScale(), TKOperation::kRestScale);
  ASSERT_NE(controller->getAttributeWindow(), nullptr);
  EXPECT_TRUE(controller->getAttributeWindow()->isVisible());
  EXPECT_EQ(controller->getSelectedObject(), patch);
  EXPECT_TRUE(eventItems("CROPPLANT").empty());
  EXPECT_EQ(storage()->getCountForKey(kSeed), 3);
}

TEST_F(OperationKindsTest, TheBasketLeavesTheWindowOverADecorationAndClosesItAtTheEnd) {
  TKUIDecoration* decoration = decorationAt("d1", makeGridPoint(10, 20));
  TKOperation* icon = offer(decoration, "basket");
  ASSERT_NE(icon, nullptr);
  app.press(onIcon(icon));
  // Moving over bare ground keeps the icon in the window. Only reaching the decoration, two lines
  // further on, lifts it into the main scene, and that is also what makes the release close the
  // window.
  app.move(cellPoint(makeGridPoint(12, 24)));
  EXPECT_EQ(icon->getParent(), controller->getAttributeWindow()) << "empty ground";
  app.move(cellPoint(makeGridPoint(10, 20)));
  EXPECT_EQ(icon->getParent(), controller->getMainScene());
  EXPECT_EQ(icon->getZOrder(), kZOrderSceneOperation);
  app.release(cellPoint(makeGridPoint(10, 20)));
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(icon->getParent(), nullptr);
  EXPECT_EQ(decoration->getParent(), farmLayer) << "the decoration is not asked to do anything";
}

TEST_F(OperationKindsTest, TheCollectIconGathersEveryReadyTreeItCrossesAndReportsOnce) {
  const GridPoint cells[] = {makeGridPoint(10, 20), makeGridPoint(18, 20)};
  // No harvest has been taken from either tree, so both are ready. Each is expected to give one
  // harvest during the drag, which takes its count from 0 to 1.
  TKUITree* trees[] = {treeAt("t1", cells[0], 0), treeAt("t2", cells[1], 0)};
  for (TKUITree* tree : trees) ASSERT_EQ(tree->getTree()->getState(), TKTrees::kStateReady);
  TKOperation* icon = offer(trees[0], TKItemKey::kCollect);
  ASSERT_NE(icon, nullptr);
  app.press(onIcon(icon));
  app.move(cellPoint(cells[0]));
  EXPECT_EQ(icon->getParent(), controller->getMainScene());
  EXPECT_EQ(icon->getZOrder(), kZOrderSceneOperation);
  app.move(cellPoint(cells[1]));
  app.release(cellPoint(cells[1]));
  for (TKUITree* tree : trees) EXPECT_EQ(tree->getTree()->getCurrentHarvestCount(), 1);
  // Two trees at two fruits each.
  EXPECT_EQ(storage()->getCountForKey("3_1_1"), 4);
  const std::vector<std::string> events = eventItems("TREEHARVEST");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::string(R"([{"tree_id":")") + farmobjects::kFruitTree + R"(","tree_num":2}])");
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(icon->getParent(), nullptr);
}

TEST_F(OperationKindsTest, TheAxeChopsOnlyTheSelectedWitheredTreeAndNotTwice) {
  ASSERT_TRUE(storage()->addItem(kAxe, 2));
  const GridPoint selectedCell = makeGridPoint(10, 20), otherCell = makeGridPoint(18, 20);
  // Two harvests taken make both trees withered, so the selection is the only difference between
  // them.
  TKUITree* selected = treeAt("t1", selectedCell, 2);
  TKUITree* other = treeAt("t2", otherCell, 2);
  ASSERT_EQ(selected->getTree()->getState(), TKTrees::kStateWithered);

  TKOperation* icon = offer(selected, kAxe);
  ASSERT_NE(icon, nullptr);
  dragOver(icon, {otherCell});
  EXPECT_EQ(other->getCurrentState(), TKUITree::kStateNormal) << "a withered tree that is not selected";
  EXPECT_EQ(icon->getParent(), controller->getAttributeWindow());

  // The same icon is used again: the first drag chopped nothing, so it went back into the window
  // and can be picked up a second time.
  dragOver(icon, {selectedCell});
  EXPECT_EQ(selected->getCurrentState(), TKUITree::kStateRemoving);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 1);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);

  // Selecting the same tree while it is being removed still yields an icon. Of the 2 axes one is
  // counted for the running chop, so the label shows 1, and the drag that follows must leave the
  // consumed count at 1.
  TKOperation* again = offer(selected, kAxe);
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->getCountLabel()->getString(), "1") << "the axe of the running chop is not offered";
  dragOver(again, {selectedCell});
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedAxeCount(), 1) << "a running chop ignores the axe";
  EXPECT_EQ(again->getParent(), controller->getAttributeWindow());
}

TEST_F(OperationKindsTest, AToolWorksOnlyOnTheSelectedObstacle) {
  ASSERT_TRUE(storage()->addItem(kDynamite, 2));
  const GridPoint selectedCell = makeGridPoint(10, 20), otherCell = makeGridPoint(18, 20);
  TKUIObstacle* selected = obstacleAt("o1", selectedCell);
  TKUIObstacle* other = obstacleAt("o2", otherCell);
  TKOperation* icon = offer(selected, kDynamite);
  ASSERT_NE(icon, nullptr);
  // The same kind of rock stands in both places, so only the selection can explain why the
  // dynamite leaves this one standing.
  dragOver(icon, {otherCell});
  EXPECT_EQ(other->getCurrentState(), TKUIObstacle::kStateStanding);
  EXPECT_EQ(icon->getParent(), controller->getAttributeWindow());

  app.press(onIcon(icon));
  app.move(cellPoint(selectedCell));
  EXPECT_EQ(selected->getCurrentState(), TKUIObstacle::kStateRemoving);
  EXPECT_EQ(icon->getParent(), controller->getMainScene());
  // The label drops from 2 to 1 as soon as the removal starts, before the finger lifts.
  EXPECT_STREQ(icon->getCountLabel()->getString(), "1");
  app.release(cellPoint(selectedCell));
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(TKGameState::sharedGameState()->getConsumedDynamiteCount(), 1);
}

TEST_F(OperationKindsTest, FeedWorksOnlyOnPensOfTheSelectedPensType) {
  ASSERT_TRUE(storage()->addItem(kFeed, 5));
  TKUIHabitant* cows = penAt("cows", farmobjects::kPen, makeGridPoint(8, 24));
  TKUIHabitant* coop = penAt("coop", farmobjects::kCoop, makeGridPoint(12, 20));
  TKUIHabitant* otherCoop = penAt("coop2", farmobjects::kCoop, makeGridPoint(18, 20));
  TKUIAnimal* chicken = animalAt(coop, "a1", makeGridPoint(11, 19));
  TKUIAnimal* otherChicken = animalAt(otherCoop, "a2", makeGridPoint(17, 19));

  // Taken from the cow pen, the sack feeds no chicken.
  TKOperation* fromCows = offer(cows, kFeed);
  ASSERT_NE(fromCows, nullptr);
  // Three moves are made although two would be enough to feed in a matching pen, so the chicken
  // stays hungry because of the pen's type and not for lack of moves.
  dragOver(fromCows, {makeGridPoint(11, 19), makeGridPoint(11, 19), makeGridPoint(11, 19)});
  EXPECT_EQ(chicken->getCurrentstate(), kAnimalStateHungry);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 5);

  // Taken from a coop, it feeds the chickens of every coop; the first move over a pen only
  // finds the pen.
  TKOperation* fromCoop = offer(coop, kFeed);
  ASSERT_NE(fromCoop, nullptr);
  app.press(onIcon(fromCoop));
  // The selected pen is the first coop, while the finger goes to the second. What must match is
  // the type of pen, not the pen itself.
  app.move(cellPoint(makeGridPoint(17, 19)));
  EXPECT_EQ(otherChicken->getCurrentstate(), kAnimalStateHungry) << "the first move feeds nothing";
  app.move(cellPoint(makeGridPoint(17, 19)));
  EXPECT_EQ(otherChicken->getCurrentstate(), kAnimalStateProducing);
  EXPECT_EQ(fromCoop->getParent(), controller->getAttributeWindow()) << "the sack stays in the window";
  EXPECT_STREQ(fromCoop->getCountLabel()->getString(), "4");
  // The chicken is already producing, so this further move uses no feed and the count stays at 4.
  app.move(cellPoint(makeGridPoint(17, 19)));
  app.release(cellPoint(makeGridPoint(17, 19)));
  EXPECT_EQ(storage()->getCountForKey(kFeed), 4);
  EXPECT_EQ(static_cast<TKAnimalOperation*>(fromCoop)->getOperaitionType(), kAnimalOperationFeed);
  const std::vector<std::string> events = eventItems("ANIMALFEED");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], R"([{"animal_id":"1_4_1","animal_num":1}])");
  EXPECT_NE(controller->getAttributeWindow(), nullptr) << "the window is refreshed, not closed";
  EXPECT_EQ(fromCoop->getLastCollisionResult(), 1);
}

TEST_F(OperationKindsTest, RunningOutOfFeedStopsTheWalkAndClosesTheWindow) {
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  TKUIHabitant* coop = penAt("coop", farmobjects::kCoop, makeGridPoint(12, 20));
  TKUIAnimal* first = animalAt(coop, "a1", makeGridPoint(10, 20));
  TKUIAnimal* second = animalAt(coop, "a2", makeGridPoint(12, 18));
  ASSERT_GT(first->getPosition().getDistance(second->getPosition()), 120) << "one finger box, one animal";
  TKOperation* icon = offer(coop, kFeed);
  ASSERT_NE(icon, nullptr);
  // Each cell is visited twice, so both animals get a move that could feed them. The only feed
  // goes to the first one, and the moves over the second find the walk already stopped.
  dragOver(icon, {makeGridPoint(10, 20), makeGridPoint(10, 20), makeGridPoint(12, 18), makeGridPoint(12, 18)});
  EXPECT_EQ(first->getCurrentstate(), kAnimalStateProducing);
  EXPECT_EQ(second->getCurrentstate(), kAnimalStateHungry);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);
  // The one feeding was reported when the feed ran out; the end of the drag adds nothing.
  EXPECT_EQ(eventItems("ANIMALFEED").size(), 1u);
  EXPECT_EQ(icon->getLastCollisionResult(), 1);
}

TEST_F(OperationKindsTest, WithoutFeedPostingWaitsForTheShortagePopUpsAnswer) {
  TKUIHabitant* coop = penAt("coop", farmobjects::kCoop, makeGridPoint(12, 20));
  TKUIAnimal* chicken = animalAt(coop, "a1", makeGridPoint(11, 19));
  TKOperation* icon = offer(coop, kFeed);
  ASSERT_NE(icon, nullptr);
  // No feed was added, so the second move, the one that would feed, brings up the shortage popup
  // instead.
  dragOver(icon, {makeGridPoint(11, 19), makeGridPoint(11, 19)});
  EXPECT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr) << "the feed is offered";
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_TRUE(TKGameState::sharedGameState()->isPostingDisabled()) << "no post until the popup answers";
  // The test gives the popup's answer itself by calling the animal's callback. Here it declines,
  // which lets posting resume and leaves the animal hungry.
  chicken->resourceNeededCallback(false, 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  EXPECT_EQ(chicken->getCurrentstate(), kAnimalStateHungry);
}

// Whatever a drag over an animal ends in, the animal's posting brackets close and no other is
// touched: a bracket of another flow open around the drag stays open.
TEST_F(OperationKindsTest, DragsOverAnAnimalCloseOnlyTheirOwnPostingBrackets) {
  // What the player does with the shortage popup. With kNoOffer none is expected, and the row
  // skips the answer.
  enum Answer { kNoOffer, kTurnedDown, kBought };
  struct Case {
    const char* name;
    const char* icon;
    int feedHeld;
    bool ready;
    bool barnFull;
    Answer answer;
    tk_kAnimalState after;
  };
  // The rows share one storage and run in order. The first uses up the feed it adds, which the
  // next two rely on to run short, and the bought feed of the third is used by its own animal.
  const Case cases[] = {
      {"fed", kFeed, 1, false, false, kNoOffer, kAnimalStateProducing},
      {"no feed, the offer turned down", kFeed, 0, false, false, kTurnedDown, kAnimalStateHungry},
      {"no feed, the offer bought", kFeed, 0, false, false, kBought, kAnimalStateProducing},
      {"collected", TKItemKey::kCollect, 0, true, false, kNoOffer, kAnimalStateHungry},
      {"ready with the barn full", TKItemKey::kCollect, 0, true, true, kNoOffer, kAnimalStateReady},
  };
  TKGameState* state = TKGameState::sharedGameState();
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cid = "coop" + std::to_string(row);
    // The pens stand four cells apart: row 0 has its corner at (12, 20) and row 4 at (12, 36). The
    // increment comes after the id was built, so id and corner use the same row number.
    const GridPoint corner = makeGridPoint(12, 20 + 4 * row++);
    TKUIHabitant* coop = penAt(cid.c_str(), farmobjects::kCoop, corner);
    const GridPoint cell = makeGridPoint(corner.x - 1, corner.y - 1);
    TKUIAnimal* chicken = animalAt(coop, (cid + "a").c_str(), cell);
    // Fed exactly one production time ago, so the animal has just become ready.
    if (c.ready) chicken->getAnimal()->setFeedTime(kNow - farmobjects::kPenProductionTime);
    if (c.feedHeld > 0) {
      ASSERT_TRUE(storage()->addItem(kFeed, c.feedHeld));
    }
    if (c.barnFull) {
      // Tops the bread up to 50 in all, counting what is already there, so that there is no room
      // for what the animal gives.
      ASSERT_TRUE(storage()->addItem(kBread, 50 - storage()->getCountForKey(kBread)));
    }
    TKOperation* icon = offer(coop, c.icon);
    ASSERT_NE(icon, nullptr);

    // Brackets nest, so this one makes both mistakes visible. If the drag closed one too many,
    // posting would be enabled right after it. If it left one open, posting would stay disabled
    // after the single resume below.
    state->stopPosting();  // another flow's bracket
    dragOver(icon, {cell, cell});
    if (c.answer != kNoOffer) {
      ASSERT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
      if (c.answer == kBought) {
        // The callback is called directly and no purchase takes place, so the bought feed has to
        // be put in the storage first for the animal to be fed.
        ASSERT_TRUE(storage()->addItem(kFeed, 1));
      }
      chicken->resourceNeededCallback(c.answer == kBought, 0);
      // Takes the answered popup away, so that a popup found by tag in a later row is that row's
      // own.
      state->getPopUpManager()->removeAllPopUps();
    }
    EXPECT_EQ(chicken->getCurrentstate(), c.after);
    EXPECT_TRUE(state->isPostingDisabled()) << "a bracket the drag did not open was ended";
    state->resumePosting();
    EXPECT_FALSE(state->isPostingDisabled()) << "the drag left a bracket open";
    if (c.barnFull) storage()->consumeItemForKey(kBread, storage()->getCountForKey(kBread), engine::Point(0, 0));
  }
}

// Adds the window geometry for dropping recipes. The helpers work out where the measuring point
// falls for a given window position, so that a test can place the window around a fixed drop
// point.
class RecipeDropTest : public OperationKindsTest {
 protected:
  // The point the recipe panel and the maker test are measured from, for a window at origin.
  static engine::Point anchorFor(const engine::Point& window) {
    const float s = TKUtil::getScaleFactor() * (TKUtil::isTablet() ? 0.85f : 0.95f);
    return engine::Point(window.x + 500 * s, window.y + 0.85f * 150);
  }
  // Must stay the same factor as s in anchorFor, because the test uses it to undo that offset when
  // it places the window.
  static float scale() { return TKUtil::getScaleFactor() * (TKUtil::isTablet() ? 0.85f : 0.95f); }
};

TEST_F(RecipeDropTest, ARecipeIsQueuedOverTheSelectedMakerRightOfTheLimitOrInsideThePanel) {
  TKUIMaker* maker = makerAt("m1", makeGridPoint(10, 20));
  TKUIMaker* otherMaker = makerAt("m2", makeGridPoint(16, 26));
  const engine::Point onMaker = maker->getImage()->convertToWorldSpace(engine::Point(0, 40));
  const engine::Point onOther = otherMaker->getImage()->convertToWorldSpace(engine::Point(0, 40));
  // Checks the setup before any drop: the grid search must find this maker at the chosen point.
  // The cell it searches from is taken 16 points below the touch.
  ASSERT_EQ(grid->findObjectInGridTouchWindowNearModelPointAndTouchPoint(
                Settings::getPointAt(layer->convertToNodeSpace(onMaker) - engine::Point(0, 16), layer->getMapTileSize(),
                                     layer->getLayerSize()),
                onMaker),
            maker);
  const engine::Point ground = cellPoint(makeGridPoint(4, 30));
  struct Case {
    const char* why;
    engine::Point drop;
    float dx;  // drop x minus (anchor x - 140)
    bool inPanel;
    bool queued;
  };
  // The limit is exclusive: at a distance of exactly 0 nothing is queued, at 10 to its right the
  // recipe is. Inside the panel the drop counts even over bare ground, and another maker never
  // takes it.
  const Case cases[] = {
      {"over the maker, left of the limit", onMaker, -10, false, false},
      {"over the maker, at the limit", onMaker, 0, false, false},
      {"over the maker, right of the limit", onMaker, 10, false, true},
      {"over another maker", onOther, 10, false, false},
      {"empty ground inside the panel", ground, 0, true, true},
      {"empty ground outside the panel", ground, 10, false, false},
  };
  // The queue is not emptied between rows, so the count adds up: 0, 0, 1, 1, 2, 2. That fills the
  // maker's two slots, so another row that queues would need more of them.
  int expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TKOperation* icon = offer(maker, kBread);
    ASSERT_NE(icon, nullptr);
    TKAttributeWindow* window = controller->getAttributeWindow();
    // The window is placed so that the drop point stands where the case needs it.
    engine::Point at;
    if (c.inPanel) {
      // Undoes the anchor offset so that the drop lies 100 right of the anchor and 200 scaled
      // points above it. Measured from the limit that is 100 + 140 = 240, the value asserted
      // below, and the row's dx is not used.
      at = engine::Point(c.drop.x - 500 * scale() - 100, c.drop.y - 0.85f * 150 - 200 * scale());
    } else {
      // Solves the distance for the window: the anchor lands at drop x - dx + 140, so the drop is
      // dx from the limit. For dx 10 the anchor is 130 right of the drop. The drop also lies 10
      // below the anchor, which keeps it out of the panel.
      at = engine::Point(c.drop.x - c.dx + 140 - 500 * scale(), c.drop.y - 0.85f * 150 + 10);
    }
    window->setPosition(at);
    // The window has just moved, so the icon is set again to stand at the world point (300, 60) in
    // each row. Its initial position must be updated as well, since that is where it returns after
    // the drop.
    icon->setPosition(window->convertToNodeSpace(engine::Point(300, 60)));
    icon->initialPosition(icon->getPosition());
    // Confirms the placement arithmetic against anchorFor, within a tolerance for float rounding,
    // before the drop is judged.
    ASSERT_NEAR(c.drop.x - (anchorFor(at).x - 140), c.inPanel ? 240 : c.dx, 0.01);
    app.press(onIcon(icon));
    app.move(c.drop);
    app.release(c.drop);
    if (c.queued) ++expected;
    EXPECT_EQ(queued(maker), expected);
    EXPECT_EQ(queued(otherMaker), 0);
    EXPECT_EQ(icon->getPosition(), icon->getInitialPosition()) << "the recipe goes back to its slot";
    EXPECT_EQ(icon->getParent(), window);
  }
}

TEST_F(RecipeDropTest, ARecipeHasNoBadgeAndShowsItsIngredients) {
  TKUIMaker* maker = makerAt("m1", makeGridPoint(10, 20));
  TKOperation* icon = offer(maker, kBread);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->getCountSprite(), nullptr);
  EXPECT_FALSE(icon->getCountSprite()->isVisible());
  app.press(onIcon(icon));
  EXPECT_EQ(controller->getCurrentOperation(), icon);
  EXPECT_TRUE(controller->getShowShortagePopUp()) << "a recipe counts no stock when picked up";
  ASSERT_NE(informationBox(), nullptr);
  // Releasing on the icon without a move drops the recipe nowhere, so picking it up to read its
  // ingredients queues nothing.
  app.release(onIcon(icon));
  EXPECT_EQ(queued(maker), 0);
}

}  // namespace
}  // namespace operations
