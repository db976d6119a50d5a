// The farm manager's load of the grid sections: the model and sprite class of each section, the
// drawing order of placed objects and locked land, the gift shop and notice board every farm
// gets, a load that fails half-way, and the farm queries.
#include <typeinfo>

#include "FarmObjectsFixture.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Backend/Models/TKFeaturedItem.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Farm/TKUIExpansion.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKUser.h"
#include "platform/engine/Array.h"

namespace farmobjects {
namespace {

// Builds server replies as JSON text, loads them through the farm manager and checks the resulting
// farm, its sprites and the changes left to send. The text helpers stack: entry() writes the base
// fields, building() and stall() extend them, and fullGrid() joins them into one reply. load()
// replaces the current farm, allModels() gathers its models, and place() gives a model a sprite on
// the layer and the grid, which the sprite queries and the clearing test need first. Changes
// collect in the shared delta manager, so tests that count them reset it before loading.
std::string entry(const char* cid, const char* key, int x, int y) {
  return std::string("{\"cid\":\"") + cid + "\",\"meta_id\":\"" + key + "\",\"pos_x\":" + std::to_string(x) +
         ",\"pos_y\":" + std::to_string(y) + "}";
}

// A barn or silo record: the base fields with its capacity and level.
std::string building(const char* cid, const char* key, int x, int y) {
  std::string base = entry(cid, key, x, y);
  // Cuts the closing brace off the base record so that the extra fields join the same object, then
  // closes it again. This relies on entry() ending in exactly one brace.
  return base.substr(0, base.size() - 1) + ",\"capacity\":50,\"curr_stage\":1}";
}

// A stall record: the base fields with its facing, upgrade stages and three slots.
std::string stall(const char* cid, const char* key, int x, int y) {
  std::string base = entry(cid, key, x, y);
  return base.substr(0, base.size() - 1) +
         ",\"orientation\":0,\"cash_upgrade_stage\":0,\"friends_upgrade_stage\":0,\"available_slots\":3}";
}

// One entry in every section; every placed object but the rock is 2 x 2 (the pen 3 x 3).
std::string fullGrid() {
  // The shop, barn and silo are single objects while the other sections are lists. Client ids must
  // stay unique across the sections, since the class test finds its models by cid. The gift shop
  // is listed so that the load has no reason to add one, which would change the model count.
  return "{\"trees\":[" + entry("t1", kTree, 10, 20) + "],\"expansions\":[" + entry("e1", kLockedLand, 10, 20) +
         "],\"decorations\":[" + entry("d1", kDecoration2x2, 4, 6) + "],\"featured_items\":[" +
         entry("f1", kHome, 20, 20) + "," + entry("f4", kGiftShop, 32, 22) + "],\"shop\":" +
         stall("s1", kStall, 30, 30) + ",\"habitats\":[" + entry("h1", kPen, 15, 15) + "],\"makers\":[" +
         entry("m1", kMaker, 25, 10) + "],\"patches\":[" + entry("p1", kPatch, 5, 30) + "],\"barn\":" +
         building("b1", kBarn, 12, 40) + ",\"silo\":" + building("s2", kSilo, 16, 40) + ",\"obstacles\":[" +
         entry("o1", kRock, 3, 3) + "]}";
}

class FarmManagerTest : public FarmObjectsTest {
 protected:
  TKFarmManager* farms() { return TKGameState::sharedGameState()->getFarmManager(); }

  bool load(const std::string& json) {
    // The parsed map is released when this function returns, so the farm has to hold whatever it
    // needs from it by then.
    KWRef<KWMap> map = mapFromJson(json);
    return farms()->loadGridObjectsFromServer(map.get());
  }

  // What the farm loader of the main controller does with each model.
  engine::RefPtr<TKUIObject> place(TKObject* model) {
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    farmLayer->addChild(sprite.get());
    // Locked land gets no extra depth and other objects get 1824, so an object standing on the
    // same cell as locked land is drawn over it.
    sprite->reOrder(farmLayer, model->getObjectType() == kObjectTypeExpansion ? 0 : 1824);
    grid->updateObjectAreaGrid(sprite.get(), model->getLocation(), model->getSize(), layer);
    return sprite;
  }

  // Gives null for a missing list, an empty one, or a first entry that is not an object model.
  static TKObject* first(KWArray* models) {
    return models && models->count() > 0 ? dynamic_cast<TKObject*>(models->getValueAtIndex(0)) : nullptr;
  }

  // Every model of the farm, in the farm's containers.
  std::vector<TKObject*> allModels() {
    // The result holds plain pointers without retaining the models, so it must not be used after
    // another load has replaced the farm.
    TKFarm* farm = farms()->getCurrentFarm();
    std::vector<TKObject*> models;
    // These lists belong to the farm and are only borrowed; some can be null, which the loop
    // condition checks before asking for the count.
    KWArray* held[] = {farm->getPatches(),     farm->getObstacles(), farm->getDecorations(), farm->getFeaturedItems(),
                       farm->getroadsideShops(), farm->getBarns(),    farm->getSilos()};
    for (KWArray* list : held) {
      for (int i = 0; list && i < list->count(); ++i) models.push_back(static_cast<TKObject*>(list->getValueAtIndex(i)));
    }
    // These getters hand over a reference the caller must release, so each list is adopted.
    // Retaining them instead would leak a list on every call.
    KWRef<KWArray> made[] = {KWRef<KWArray>::adopt(farm->getTreesR()), KWRef<KWArray>::adopt(farm->getMakersR()),
                             KWRef<KWArray>::adopt(farm->getHabitatsR()), KWRef<KWArray>::adopt(farm->getExpanionR())};
    for (const KWRef<KWArray>& list : made) {
      for (int i = 0; list && i < list->count(); ++i) models.push_back(static_cast<TKObject*>(list->getValueAtIndex(i)));
    }
    return models;
  }
};

TEST_F(FarmManagerTest, EachSectionGivesItsModelAndSpriteClass) {
  ASSERT_TRUE(load(fullGrid()));
  struct Case {
    const char* cid;
    const std::type_info& model;
    const std::type_info& sprite;
  };
  const Case cases[] = {
      {"t1", typeid(TKTrees), typeid(TKUITree)},
      {"e1", typeid(TKExpansion), typeid(TKUIExpansion)},
      {"d1", typeid(TKDecoration), typeid(TKUIDecoration)},
      {"f1", typeid(TKFeaturedItem), typeid(TKUIFeaturedItem)},
      {"f4", typeid(TKFeaturedItem), typeid(TKUIFeaturedItem)},
      {"s1", typeid(TKRoadsideShop), typeid(TKUIRoadsideShop)},
      {"h1", typeid(TKHabitant), typeid(TKUIHabitant)},
      {"m1", typeid(TKMaker), typeid(TKUIMaker)},
      {"p1", typeid(TKPllowPatch), typeid(TKUIPllowPatch)},
      {"b1", typeid(TKStorage), typeid(TKUIStorage)},
      {"s2", typeid(TKStorage), typeid(TKUIStorage)},
      {"o1", typeid(TKObstacle), typeid(TKUIObstacle)},
  };
  std::vector<TKObject*> models = allModels();
  // The twelve cases match the twelve records of fullGrid(), so an extra, lost or doubled model is
  // caught here even though the loop below only looks for known ids.
  EXPECT_EQ(models.size(), std::size(cases));
  for (const Case& c : cases) {
    TKObject* model = nullptr;
    for (TKObject* m : models) {
      if (m->getClientId() == c.cid) model = m;
    }
    ASSERT_NE(model, nullptr) << c.cid;
    // typeid of the dereferenced pointer compares the exact class. A model built as a subclass or
    // as the plain base class fails here, where a dynamic_cast could let a subclass pass.
    EXPECT_EQ(typeid(*model), c.model) << c.cid;
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    EXPECT_EQ(typeid(*sprite.get()), c.sprite) << c.cid;
  }
}

TEST_F(FarmManagerTest, PlacedObjectsAndLockedLandSortInIsometricOrder) {
  ASSERT_TRUE(load(fullGrid()));
  TKFarm* farm = farms()->getCurrentFarm();
  KWRef<KWArray> trees = KWRef<KWArray>::adopt(farm->getTreesR());
  KWRef<KWArray> lands = KWRef<KWArray>::adopt(farm->getExpanionR());
  // A 2 x 2 footprint at (10, 20): 48 x 10 + 38 x 19, plus 1824 for a placed object.
  auto tree = place(first(trees.get()));
  // 480 + 722 is 1202, and the 1824 of a placed object makes 3026. Both the z index and the z
  // order are checked because reOrder must keep them equal.
  EXPECT_EQ(tree->getZIndex(), 3026);
  EXPECT_EQ(tree->getZOrder(), 3026);
  auto land = place(first(lands.get()));
  // The land has the same cell and footprint as the tree, so its value is the bare 1202.
  EXPECT_EQ(land->getZIndex(), 1202);
  EXPECT_EQ(land->getZOrder(), 1202);
}

TEST_F(FarmManagerTest, AMissingGiftShopIsAddedAndSentOnce) {
  struct Case {
    const char* why;
    std::string grid;
    bool giftShopAdded;
  };
  // What counts is whether the section is there: an empty list still gets a gift shop, while a
  // reply without the section gets none and leaves the item list null or without a shop.
  const Case cases[] = {
      {"no gift shop in the list", "{\"featured_items\":[" + entry("f1", kHome, 20, 20) + "]}", true},
      {"an empty list", "{\"featured_items\":[]}", true},
      {"the gift shop listed", "{\"featured_items\":[" + entry("f4", kGiftShop, 30, 20) + "]}", false},
      {"no featured items at all", "{\"trees\":[" + entry("t1", kTree, 10, 20) + "]}", false},
  };
  for (const Case& c : cases) {
    // Drops the change left by the case before, so that the pending count below belongs to this
    // load alone.
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    ASSERT_TRUE(load(c.grid)) << c.why;
    KWArray* items = farms()->getCurrentFarm()->getFeaturedItems();
    TKFeaturedItem* shop = nullptr;
    for (int i = 0; items && i < items->count(); ++i) {
      auto* item = static_cast<TKFeaturedItem*>(items->getValueAtIndex(i));
      if (item->getStoreKey() == kGiftShop) shop = item;
    }
    // A shop must be found when it was added and also when the reply listed it; the pending count
    // then tells the two apart.
    ASSERT_EQ(shop != nullptr, c.giftShopAdded || std::string(c.why) == "the gift shop listed") << c.why;
    EXPECT_EQ(pendingCount("featured_items"), c.giftShopAdded ? 1 : 0) << c.why;
    if (!c.giftShopAdded) continue;
    // An added shop gets the fixed cid "4" and the place (32, 22). The listed shop in the cases
    // stands at (30, 20), so a mix-up of the two would show.
    EXPECT_EQ(shop->getClientId(), "4");
    EXPECT_EQ(shop->getLocation(), makeGridPoint(32, 22));
    EXPECT_EQ(shop->getStoredObjectType(), kObjectTypeGiftShop);
    auto* change = static_cast<KWMap*>(pendingGrid("featured_items")->getValueAtIndex(0));
    EXPECT_EQ(change->getStringValueForKey("cid", ""), "4");
    EXPECT_EQ(change->getStringValueForKey("meta_id", ""), kGiftShop);
  }
}

TEST_F(FarmManagerTest, TheNoticeBoardFollowsTheConfiguration) {
  struct Case {
    const char* config;
    bool placed;
    GridPoint at;
  };
  // Without a position in the configuration the board goes to (33, 9), and given coordinates
  // replace that. A configuration that does not mention the enabled flag counts as switched off.
  const Case cases[] = {
      {"{\"notice_board_isEnabled\":true}", true, makeGridPoint(33, 9)},
      {"{\"notice_board_isEnabled\":true,\"notice_board_posX\":5,\"notice_board_posY\":7}", true, makeGridPoint(5, 7)},
      {"{\"notice_board_isEnabled\":false}", false, {}},
      {"{}", false, {}},
  };
  for (const Case& c : cases) {
    KWRef<KWMap> reply = mapFromJson(std::string("{\"CustomConfig\":{\"notice_board\":") + c.config +
                                     "},\"GlobalConfig\":{},\"GameConfig\":{}}");
    // The constants must be filled before the load, because the load reads them to decide about
    // the board.
    TKGameConstants::sharedGameConstants()->populateCustomObj(reply.get());
    TKDeltaManager::sharedDeltaManager()->resetDelta();
    // The gift shop is listed on purpose: the load then adds no shop, so a pending featured item
    // could only come from the board.
    ASSERT_TRUE(load("{\"featured_items\":[" + entry("f4", kGiftShop, 30, 20) + "]}")) << c.config;
    KWArray* items = farms()->getCurrentFarm()->getFeaturedItems();
    ASSERT_EQ(items->count(), c.placed ? 2 : 1) << c.config;
    EXPECT_EQ(pendingCount("featured_items"), 0) << "the notice board is not sent: " << c.config;
    if (!c.placed) continue;
    // The board is appended after the items of the reply, so with one listed shop it sits at index
    // 1.
    auto* board = static_cast<TKObject*>(items->getValueAtIndex(1));
    EXPECT_EQ(board->getStoreKey(), kNoticeBoard);
    EXPECT_EQ(board->getClientId(), "5");
    EXPECT_EQ(board->getLocation(), c.at) << c.config;
  }
}

TEST_F(FarmManagerTest, ALoadThatFailsHalfWayLeavesThePreviousFarm) {
  ASSERT_TRUE(load(fullGrid()));
  // Kept as a pointer so that the checks below can tell the same farm object from a new one with
  // equal contents.
  TKFarm* before = farms()->getCurrentFarm();
  const size_t modelsBefore = allModels().size();
  // Starts from an empty change set, so that a change seen later must come from one of the failed
  // loads.
  TKDeltaManager::sharedDeltaManager()->resetDelta();

  struct Case {
    const char* why;
    std::string grid;
  };
  // The faults come late on purpose. In the second case the empty featured list calls for a gift
  // shop and the maker is good before the obstacle fails, so neither the new shop, its change nor
  // the maker may survive.
  const Case cases[] = {
      {"a tree without pos_x after a good one",
       "{\"trees\":[" + entry("t2", kTree, 1, 1) + ",{\"cid\":\"t3\",\"meta_id\":\"1_5_1\",\"pos_y\":2}]}"},
      {"an obstacle with an empty cid after every other section",
       "{\"featured_items\":[],\"makers\":[" + entry("m9", kMaker, 9, 9) + "],\"obstacles\":[" + entry("", kRock, 1, 1) + "]}"},
      {"a barn that is no map", "{\"barn\":[1,2]}"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(load(c.grid)) << c.why;
    EXPECT_EQ(farms()->getCurrentFarm(), before) << c.why;
    EXPECT_EQ(allModels().size(), modelsBefore) << c.why;
    EXPECT_FALSE(TKDeltaManager::sharedDeltaManager()->isDeltaAvailable()) << "nothing sent for a failed load: " << c.why;
  }
  EXPECT_FALSE(farms()->loadGridObjectsFromServer(nullptr));

  // A retry of the whole state replaces the farm instead of adding to it.
  ASSERT_TRUE(load(fullGrid()));
  // A farm that was added to would hold 24 models here instead of 12.
  EXPECT_EQ(allModels().size(), modelsBefore);
}

TEST_F(FarmManagerTest, QueriesFindTheSpritesOfMatchingModels) {
  // The featured list has a home but no gift shop, so the load adds one with cid "4". The loop
  // below gives it a sprite as well, and the gift shop query relies on that.
  ASSERT_TRUE(load("{\"featured_items\":[" + entry("f1", kHome, 20, 20) + "],\"makers\":[" +
                   entry("m1", kMaker, 25, 10) + "],\"habitats\":[" + entry("h1", kPen, 15, 15) + "],\"patches\":[" +
                   entry("p1", kPatch, 5, 30) + "," + entry("p2", kPatch, 6, 30) + "," + entry("p3", kPatch, 7, 30) +
                   "]}"));
  TKFarm* farm = farms()->getCurrentFarm();
  std::vector<engine::RefPtr<TKUIObject>> sprites;
  for (TKObject* model : allModels()) {
    if (model->getClientId() != "p3") sprites.push_back(place(model));  // p3 has no sprite
  }
  // Finds a sprite by the cid of its model and gives null for an unknown one. A mistyped cid would
  // therefore make a query that wrongly returns null look right.
  auto spriteOf = [&](const char* cid) -> TKUIObject* {
    for (auto& s : sprites) {
      if (s->getobjectModel()->getClientId() == cid) return s.get();
    }
    return nullptr;
  };
  EXPECT_EQ(farms()->getMakerForKey(kMaker), spriteOf("m1"));
  EXPECT_EQ(farms()->getMakerForKey("1_6_9"), nullptr);
  EXPECT_EQ(farms()->getHabitantForAnimalType(2), spriteOf("h1"));
  EXPECT_EQ(farms()->getHabitantForAnimalType(1), nullptr);
  EXPECT_EQ(farms()->getFeatureItemForObjectType(kObjectTypeHome), spriteOf("f1"));
  EXPECT_EQ(farms()->getFeatureItemForObjectType(kObjectTypeGiftShop), spriteOf("4"));
  EXPECT_EQ(farms()->getFeatureItemForObjectType(kObjectTypeMailbox), nullptr);

  // Patches keep the order of the reply, so index 1 is p2.
  auto* p2 = static_cast<TKPllowPatch*>(farm->getPatches()->getValueAtIndex(1));
  p2->setCurrentState(kPatchStatePlanted);
  // A state of -1 asks for patches in every state. The array comes with a reference to release and
  // holds sprites, not models, which is why p3 drops out and two of the three remain.
  engine::RefPtr<engine::Array> every = engine::RefPtr<engine::Array>::adopt(farms()->getPlowPatchesByStateR(-1));
  EXPECT_EQ(every->count(), 2u) << "patches without a sprite are skipped";
  engine::RefPtr<engine::Array> planted = engine::RefPtr<engine::Array>::adopt(farms()->getPlowPatchesByStateR(1));
  ASSERT_EQ(planted->count(), 1u);
  EXPECT_EQ(planted->objectAtIndex(0), spriteOf("p2"));
  // A planted patch whose crop has no row counts as grown.
  engine::RefPtr<engine::Array> ready = engine::RefPtr<engine::Array>::adopt(farms()->getPlowPatchesByStateR(2));
  ASSERT_EQ(ready->count(), 1u);
  EXPECT_EQ(ready->objectAtIndex(0), spriteOf("p2"));
  // State 0 leaves p1 alone, since p2 was planted and p3 has no sprite.
  engine::RefPtr<engine::Array> empty = engine::RefPtr<engine::Array>::adopt(farms()->getPlowPatchesByStateR(0));
  ASSERT_EQ(empty->count(), 1u);
  EXPECT_EQ(empty->objectAtIndex(0), spriteOf("p1"));
}

TEST_F(FarmManagerTest, ClearingTheFarmKeepsTheOwnModelsButNotAVisitedFarmsModels) {
  ASSERT_TRUE(load(fullGrid()));
  const size_t models = allModels().size();
  // These references keep the sprites alive through the clearing; without them the parent check
  // below could read freed objects.
  std::vector<engine::RefPtr<TKUIObject>> sprites;
  for (TKObject* model : allModels()) {
    // Locked land is left out, so the tree is the one object placed at (10, 20), the cell checked
    // after the clearing.
    if (model->getObjectType() != kObjectTypeExpansion) sprites.push_back(place(model));
  }
  farms()->removeAllFarmObjects();
  for (auto& sprite : sprites) EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(grid->getUIObjectAtModelPoint(makeGridPoint(10, 20)), nullptr);
  EXPECT_EQ(allModels().size(), models) << "the own farm keeps its models for the rebuild";

  // The farm is the same as before and the mode alone has changed, so the mode decides whether the
  // models go. Afterwards the getters give null and not empty lists.
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  farms()->removeAllFarmObjects();
  EXPECT_EQ(farms()->getCurrentFarm()->getFeaturedItems(), nullptr);
  EXPECT_EQ(farms()->getCurrentFarm()->getPatches(), nullptr);
}

TEST_F(FarmManagerTest, CropNotificationNeedsTenBusyPatches) {
  std::string patches;
  // Puts a comma before every entry but the first, and places p0 to p9 side by side at x 0 to 9.
  for (int i = 0; i < 10; ++i) patches += (i ? "," : "") + entry(("p" + std::to_string(i)).c_str(), kPatch, i, 30);
  ASSERT_TRUE(load("{\"patches\":[" + patches + "]}"));
  KWArray* list = farms()->getCurrentFarm()->getPatches();
  // Plants nine of the ten patches to test just below the limit; the tenth then tips the answer.
  for (int i = 0; i < 9; ++i) static_cast<TKPllowPatch*>(list->getValueAtIndex(i))->setCurrentState(kPatchStatePlanted);
  EXPECT_FALSE(farms()->canShowCropNotification());
  static_cast<TKPllowPatch*>(list->getValueAtIndex(9))->setCurrentState(kPatchStatePlanted);
  EXPECT_TRUE(farms()->canShowCropNotification());
}

TEST_F(FarmManagerTest, FactoryBuildsBoughtItemsAndFallsBackToThePlainClasses) {
  // The new model's client id is an underscore followed by this number, so setting it to 7 makes
  // the "_7" below predictable.
  TKGameState::sharedGameState()->getUser()->setObjectMaxId(7);
  auto special = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createObject(
      VGObject::getObjectForKey(kSpecialDecoration), makeGridPoint(3, 4), engine::Point(0, 0),
      kObjectTypeSpecialDecoration));
  ASSERT_TRUE(special);
  EXPECT_EQ(typeid(*special.get()), typeid(TKUIDecoration));
  TKObject* model = special->getobjectModel();
  EXPECT_EQ(typeid(*model), typeid(TKDecoration));
  // The item is bought as a special decoration but stored as a plain one, so code that looks at
  // the stored type treats both alike.
  EXPECT_EQ(model->getStoredObjectType(), kObjectTypeDecoration);
  EXPECT_EQ(model->getClientId(), "_7");
  // A count of 2 would mean that the factory kept its own reference after handing the model to the
  // sprite, and the model would then outlive it.
  EXPECT_EQ(model->getRetainCount(), 1) << "only the sprite holds the new model";

  // A train has no class of its own in the factory, neither for the model nor for the sprite, so
  // both calls fall back to the base classes instead of returning null.
  KWRef<TKObject> plain = KWRef<TKObject>::adopt(
      TKUIObjectFactory::createModelObjectR("1", "x", 1, 2, kDecoration2x2, kObjectTypeTrain));
  EXPECT_EQ(typeid(*plain.get()), typeid(TKObject));
  auto sprite = engine::RefPtr<TKUIObject>::adopt(
      TKUIObjectFactory::getUIObjectFromModelR(plain.get(), kObjectTypeTrain, engine::Point(0, 0)));
  EXPECT_EQ(typeid(*sprite.get()), typeid(TKUIObject));
}

}  // namespace
}  // namespace farmobjects
