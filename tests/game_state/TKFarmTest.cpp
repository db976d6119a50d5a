// The farm registry on a small farm over the test catalogue: the container of every kind with its
// add and remove rules, the barn and silo while visiting, resetForm, the counts, the analytics
// count maps, the planted crops and the nearest growing crop with its order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKTrees.h"

namespace {

using gamestatetests::kServerTime;

// The client ids of the models of a list, in order; "<null>" for no list.
std::vector<std::string> ids(KWArray* list) {
  // A missing list and an empty one must stay distinguishable, because the farm uses both:
  // resetForm releases some containers altogether, while removing the last model leaves an empty
  // list. The cast is unchecked, so the list may hold nothing but TKObjects.
  if (!list) return {"<null>"};
  std::vector<std::string> out;
  for (KWObject* held : *list) out.push_back(static_cast<TKObject*>(held)->getClientId());
  return out;
}

// Takes over the reference of a list made for the caller, as the getters ending in R return it.
// Lists that the farm itself holds, such as getPatches, go through ids instead; adopting one of
// those would release a reference the farm still needs.
std::vector<std::string> idsOf(KWArray* newList) {
  KWRef<KWArray> owned = KWRef<KWArray>::adopt(newList);
  return ids(owned.get());
}

// Each map of a list of maps as compact JSON; "<null>" for no list.
std::vector<std::string> jsonOf(KWArray* newList) {
  // Adopting before the null test is fine, since an empty reference is simply reported as
  // "<null>". As with idsOf, this is meant for newly made lists and releases the list on return.
  KWRef<KWArray> owned = KWRef<KWArray>::adopt(newList);
  if (!owned) return {"<null>"};
  std::vector<std::string> out;
  for (KWObject* held : *owned) out.push_back(KWJsonUtil::getStringFromMap(static_cast<KWMap*>(held)));
  return out;
}

using Strings = std::vector<std::string>;

class TKFarmTest : public gamestatetests::GameStateTest {
 protected:
  // The base fixture has to be set up before the catalogue is read. The crop and obstacle tests
  // depend on catalogue rows, for instance to decide when a crop is ripe.
  void SetUp() override {
    GameStateTest::SetUp();
    readCatalogue();
  }

  void add(TKObject* model, tk_kObjectType type) { farm_->addObject(model, type); }

  // All these models lie on the same point, because registration goes by kind, client id and item
  // key and not by position.
  static KWRef<TKObject> object(const std::string& cid, const std::string& key, tk_kObjectType type) {
    return KWMakeRef<TKObject>(cid, makeGridPoint(1, 1), key, type);
  }
  // A planted patch whose crop started `age` seconds before the server time, or an empty one.
  static KWRef<TKPllowPatch> patch(const std::string& cid, int x, int y, bool planted, int age,
                                   const std::string& crop = "3_2_1") {
    KWRef<TKPllowPatch> p = KWMakeRef<TKPllowPatch>(cid, makeGridPoint(x, y), "1_3_1", kObjectTypeCrop);
    // The three setters belong together: a growing crop needs the planted state, a crop key and a
    // start time. For 3_2_1 the tests below rely on a crop that still grows at an age of 550
    // seconds and is ripe at 600.
    if (planted) {
      p->setCurrentState(kPatchStatePlanted);
      p->setCropKey(crop);
      p->setHarvestTime(kServerTime - age);
    }
    return p;
  }
  // Built through populate, so that the harvest and revival counts arrive the way they do from
  // stored data. These two numbers decide whether the tree counts as dead; the rest is the same
  // for each tree.
  static KWRef<TKTrees> tree(const std::string& cid, int harvests, int revivals) {
    std::string json = "{\"cid\":\"" + cid + "\",\"meta_id\":\"1_5_1\",\"pos_x\":2,\"pos_y\":2,\"started_at\":" +
                       std::to_string(kServerTime) + ",\"harvest_count\":" + std::to_string(harvests) +
                       ",\"revive_count\":" + std::to_string(revivals) + "}";
    KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
    KWRef<TKTrees> t = KWMakeRef<TKTrees>();
    EXPECT_TRUE(t->populate(map.get()));
    return t;
  }

  // The test framework creates a new fixture object for each test, so each one starts with an
  // empty farm.
  KWRef<TKFarm> farm_ = KWMakeRef<TKFarm>();
};

// Takes each registered kind through add, remove and a second remove, then checks the kinds that
// have no container. Retain counts show whether the farm holds a model: 1 means that only the
// test's own reference is left.
TEST_F(TKFarmTest, EveryKindHasItsContainerAndLeavesItByClientId) {
  using Held = std::function<Strings(TKFarm&)>;
  // The getters come in two forms, lists kept by the farm and lists made for the caller. Wrapping
  // each in a function that returns ids hides the difference, so that one loop can check all the
  // kinds.
  Held patches = [](TKFarm& f) { return ids(f.getPatches()); };
  Held decorations = [](TKFarm& f) { return ids(f.getDecorations()); };
  struct Case {
    tk_kObjectType type;
    const char* key;
    Held held;
  } cases[] = {
      {kObjectTypeCrop, "1_3_1", patches},
      {kObjectTypeDecoration, "1_1_1", decorations},
      {kObjectTypeSpecialDecoration, "1_1_1", decorations},
      {kObjectTypeObstacle, "1_8_1", [](TKFarm& f) { return ids(f.getObstacles()); }},
      {kObjectTypeRoadsideShop, "1_9_1", [](TKFarm& f) { return ids(f.getroadsideShops()); }},
      {kObjectTypeFeaturedItem, "1_3_2", [](TKFarm& f) { return ids(f.getFeaturedItems()); }},
      {kObjectTypeBarn, "1_7_1", [](TKFarm& f) { return ids(f.getBarns()); }},
      {kObjectTypeSilo, "1_7_2", [](TKFarm& f) { return ids(f.getSilos()); }},
      {kObjectTypeMaker, "1_6_1", [](TKFarm& f) { return idsOf(f.getMakersR()); }},
      {kObjectTypeHabitat, "1_2_1", [](TKFarm& f) { return idsOf(f.getHabitatsR()); }},
      {kObjectTypeTree, "1_5_1", [](TKFarm& f) { return idsOf(f.getTreesR()); }},
      {kObjectTypeExpansion, "1_10_1", [](TKFarm& f) { return idsOf(f.getExpanionR()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A new farm for each row keeps kinds that share a container, such as the two kinds of
    // decoration, from seeing each other's models.
    KWRef<TKFarm> farm = KWMakeRef<TKFarm>();
    KWRef<TKObject> first = object("a", c.key, c.type);
    farm->addObject(first.get(), c.type);
    EXPECT_EQ(c.held(*farm), Strings{"a"});
    // Another model object with the same client id stands for the one registered.
    KWRef<TKObject> same = object("a", c.key, c.type);
    farm->removeObject(same.get(), c.type);
    EXPECT_EQ(c.held(*farm), Strings{});
    // Removing a model that is already gone must do nothing. The count of 1 afterwards shows that
    // the farm released its reference once, not twice.
    farm->removeObject(same.get(), c.type);
    EXPECT_EQ(first->getRetainCount(), 1);
  }

  // Kinds without a container are not registered.
  for (tk_kObjectType type : {kObjectTypeNone, kObjectTypeAnimal, kObjectTypeHome, kObjectTypeSiloItem,
                              kObjectTypeMysteryBox, kObjectTypeGiftBox}) {
    KWRef<TKObject> model = object("x", "1_1_1", type);
    farm_->addObject(model.get(), type);
    EXPECT_EQ(model->getRetainCount(), 1) << type;
  }
  // A null model is ignored, and the patch count stays 0 instead of including an empty slot.
  farm_->addObject(nullptr, kObjectTypeCrop);
  EXPECT_EQ(farm_->getPatchesCount(), 0);
}

// An own farm holds one barn and one silo, so a second add replaces the first and releases it. The
// game mode decides whether an add or a removal goes to the own lists or to the neighbour's.
TEST_F(TKFarmTest, BarnAndSiloKeepTheLastAddedAndAVisitFillsTheNeighboursLists) {
  KWRef<TKObject> barn1 = object("b1", "1_7_1", kObjectTypeBarn), barn2 = object("b2", "1_7_1", kObjectTypeBarn);
  KWRef<TKObject> silo = object("s1", "1_7_2", kObjectTypeSilo);
  add(barn1.get(), kObjectTypeBarn);
  add(barn2.get(), kObjectTypeBarn);
  add(silo.get(), kObjectTypeSilo);
  EXPECT_EQ(ids(farm_->getBarns()), Strings{"b2"});
  EXPECT_EQ(ids(farm_->getNeighborBarns()), Strings{"<null>"});
  EXPECT_EQ(barn1->getRetainCount(), 1);

  // The farm view is emptied for a visit: the own barn and silo stay registered.
  farm_->resetForm();
  EXPECT_EQ(ids(farm_->getBarns()), Strings{"b2"});
  EXPECT_EQ(ids(farm_->getSilos()), Strings{"s1"});
  // Null and not empty: resetForm gives up these containers altogether, so readers of the lists
  // have to cope with null until the next add.
  EXPECT_EQ(farm_->getPatches(), nullptr);
  EXPECT_EQ(farm_->getDecorations(), nullptr);
  EXPECT_EQ(idsOf(farm_->getHabitatsR()), Strings{"<null>"});

  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<TKObject> theirBarn = object("n1", "1_7_1", kObjectTypeBarn), theirSilo = object("n2", "1_7_2", kObjectTypeSilo);
  add(theirBarn.get(), kObjectTypeBarn);
  add(theirSilo.get(), kObjectTypeSilo);
  EXPECT_EQ(ids(farm_->getNeighborBarns()), Strings{"n1"});
  EXPECT_EQ(ids(farm_->getNeighborSilos()), Strings{"n2"});
  EXPECT_EQ(ids(farm_->getBarns()), Strings{"b2"});
  // Removing while visiting takes the neighbour's.
  farm_->removeObject(theirBarn.get(), kObjectTypeBarn);
  // The list stays, merely empty, whereas before the visit it was null.
  EXPECT_EQ(ids(farm_->getNeighborBarns()), Strings{});
  EXPECT_EQ(ids(farm_->getBarns()), Strings{"b2"});

  // An add of a released kind makes its container again.
  KWRef<TKPllowPatch> p = patch("p1", 1, 1, false, 0);
  add(p.get(), kObjectTypeCrop);
  EXPECT_EQ(ids(farm_->getPatches()), Strings{"p1"});
  // The neighbour's barn was removed above, so the single entry must come from the own barn,
  // although the visiting mode is still set.
  EXPECT_EQ(jsonOf(farm_->getBarnsJsonR()), Strings{R"({"meta_id":"1_7_1"})"});
  EXPECT_EQ(jsonOf(farm_->getSilosJsonR()), Strings{R"({"meta_id":"1_7_2"})"});
}

// Compares the ways a model leaves the farm: by client id from a plain list, by client id from a
// group under its item key, and by item key for a whole group of expansions. In the end the same
// calls run on released containers.
TEST_F(TKFarmTest, RemovalsByListAndByItemKey) {
  KWRef<TKObject> d1 = object("d1", "1_1_1", kObjectTypeDecoration), d2 = object("d2", "1_1_1", kObjectTypeDecoration);
  add(d1.get(), kObjectTypeDecoration);
  add(d2.get(), kObjectTypeDecoration);
  farm_->removeObject(d1.get(), kObjectTypeDecoration);
  EXPECT_EQ(ids(farm_->getDecorations()), Strings{"d2"});
  farm_->removeObject(d1.get(), kObjectTypeDecoration);
  EXPECT_EQ(ids(farm_->getDecorations()), Strings{"d2"});

  KWRef<TKTrees> t1 = tree("t1", 0, 0), t2 = tree("t2", 0, 0);
  add(t1.get(), kObjectTypeTree);
  add(t2.get(), kObjectTypeTree);
  // Trees are kept by item key, and the count is the size of that key's group. It goes 2, 1, 0 as
  // t1 and t2 leave, and the empty JSON list afterwards shows that no entry with a count of 0
  // remains.
  EXPECT_EQ(farm_->getStoreItemCount("1_5_1", kObjectTypeTree), 2);
  farm_->removeObject(t1.get(), kObjectTypeTree);
  EXPECT_EQ(farm_->getStoreItemCount("1_5_1", kObjectTypeTree), 1);
  farm_->removeObject(t2.get(), kObjectTypeTree);
  EXPECT_EQ(farm_->getStoreItemCount("1_5_1", kObjectTypeTree), 0);
  EXPECT_EQ(jsonOf(farm_->getTreesJsonR()), Strings{});  // the key went with its last tree

  KWRef<TKObject> e1 = object("e1", "1_10_1", kObjectTypeExpansion), e2 = object("e2", "1_10_1", kObjectTypeExpansion);
  KWRef<TKObject> e3 = object("e3", "1_10_2", kObjectTypeExpansion);
  for (TKObject* e : {e1.get(), e2.get(), e3.get()}) add(e, kObjectTypeExpansion);
  // Goes by item key, unlike removeObject: e1 and e2 both have the key 1_10_1, so passing e1 takes
  // out both, and e3 with 1_10_2 stays.
  farm_->removeExpansionObject(e1.get());
  EXPECT_EQ(idsOf(farm_->getExpanionR()), Strings{"e3"});

  // resetForm has already released the models, so the removals after it find no container. They
  // must neither crash nor release a second time, which the retain counts of 1 confirm.
  farm_->resetForm();
  farm_->removeObject(d2.get(), kObjectTypeDecoration);
  farm_->removeObject(t2.get(), kObjectTypeTree);
  farm_->removeExpansionObject(e3.get());
  EXPECT_EQ(d2->getRetainCount(), 1);
  EXPECT_EQ(e3->getRetainCount(), 1);
}

TEST_F(TKFarmTest, CountsOfASmallFarm) {
  KWRef<TKObject> makers[] = {object("m1", "1_6_2", kObjectTypeMaker), object("m2", "1_6_1", kObjectTypeMaker),
                              object("m3", "1_6_2", kObjectTypeMaker)};
  for (auto& m : makers) add(m.get(), kObjectTypeMaker);
  KWRef<TKObject> pen = object("h1", "1_2_1", kObjectTypeHabitat);
  add(pen.get(), kObjectTypeHabitat);
  // The limit is three plus the revivals. t1 has 3 harvests against 3 and is dead, t2 has 3
  // against 4 and lives, t3 has none, and t4 has 4 against 4 and is dead.
  KWRef<TKTrees> trees[] = {tree("t1", 3, 0), tree("t2", 3, 1), tree("t3", 0, 0), tree("t4", 4, 1)};
  for (auto& t : trees) add(t.get(), kObjectTypeTree);
  // The counts below find two rocks and one cactus, so only three of these five registered
  // obstacles are counted. The fifth is a plain TKObject, which must be passed over and not
  // treated as an obstacle model.
  KWRef<TKObject> obstacles[] = {KWMakeRef<TKObstacle>("o1", makeGridPoint(1, 1), "1_8_1", kObjectTypeObstacle),
                                 KWMakeRef<TKObstacle>("o2", makeGridPoint(1, 1), "1_8_2", kObjectTypeObstacle),
                                 KWMakeRef<TKObstacle>("o3", makeGridPoint(1, 1), "1_8_3", kObjectTypeObstacle),
                                 KWMakeRef<TKObstacle>("o4", makeGridPoint(1, 1), "9_9_9", kObjectTypeObstacle),
                                 object("o5", "1_8_1", kObjectTypeObstacle)};  // no obstacle model
  for (auto& o : obstacles) add(o.get(), kObjectTypeObstacle);
  KWRef<TKPllowPatch> patches[] = {patch("p1", 1, 1, false, 0), patch("p2", 1, 2, true, 10)};
  for (auto& p : patches) add(p.get(), kObjectTypeCrop);

  // The type selects the container before the key is looked up, so the maker key 1_6_2 finds 0
  // among the trees. Obstacles and decorations give 100 whatever is registered: two obstacles with
  // the key 1_8_1 were added above.
  struct Case {
    const char* key;
    tk_kObjectType type;
    int count;
  } cases[] = {{"1_6_2", kObjectTypeMaker, 2}, {"1_6_1", kObjectTypeMaker, 1}, {"1_6_3", kObjectTypeMaker, 0},
               {"1_2_1", kObjectTypeHabitat, 1}, {"1_5_1", kObjectTypeTree, 4}, {"1_6_2", kObjectTypeTree, 0},
               {"1_8_1", kObjectTypeObstacle, 100}, {"1_1_1", kObjectTypeDecoration, 100}};
  for (const Case& c : cases) EXPECT_EQ(farm_->getStoreItemCount(c.key, c.type), c.count) << c.key << " " << c.type;
  EXPECT_EQ(farm_->getPatchesCount(), 2);
  EXPECT_EQ(farm_->getRocksCount(), 2);
  EXPECT_EQ(farm_->getCactiCount(), 1);
  // Withered once the harvests reach three plus the revivals: t1 and t4.
  EXPECT_EQ(farm_->getDeadTreesCount(), 2);

  // After the reset the counting methods meet released containers and must answer 0 for them.
  farm_->resetForm();
  EXPECT_EQ(farm_->getStoreItemCount("1_6_2", kObjectTypeMaker), 0);
  EXPECT_EQ(farm_->getPatchesCount(), 0);
  EXPECT_EQ(farm_->getRocksCount(), 0);
  EXPECT_EQ(farm_->getDeadTreesCount(), 0);
}

// The makers are grouped by item key and the groups come out in key order, not in the order of
// adding. Each group yields one map with its key and size, and the names of the two fields depend
// on the kind.
TEST_F(TKFarmTest, AnalyticsCountMapsGoByItemKey) {
  // Added A, B, A: B sorts first.
  KWRef<TKObject> a1 = object("a1", "1_6_2", kObjectTypeMaker), b1 = object("b1", "1_6_1", kObjectTypeMaker);
  KWRef<TKObject> a2 = object("a2", "1_6_2", kObjectTypeMaker);
  for (TKObject* m : {a1.get(), b1.get(), a2.get()}) add(m, kObjectTypeMaker);
  KWRef<TKObject> pen = object("h1", "1_2_1", kObjectTypeHabitat);
  add(pen.get(), kObjectTypeHabitat);
  KWRef<TKTrees> t1 = tree("t1", 0, 0);
  add(t1.get(), kObjectTypeTree);

  EXPECT_EQ(jsonOf(farm_->getMakersJsonR()),
            (Strings{R"({"maker_id":"1_6_1","maker_num":1})", R"({"maker_id":"1_6_2","maker_num":2})"}));
  EXPECT_EQ(jsonOf(farm_->getHabitatsJsonR()), Strings{R"({"animal_id":"1_2_1","animal_num":1})"});
  EXPECT_EQ(jsonOf(farm_->getTreesJsonR()), Strings{R"({"tree_id":"1_5_1","tree_num":1})"});
  // The flat list follows the same grouping: b1 under 1_6_1 comes first, then a1 and a2 under
  // 1_6_2 in the order they were added.
  EXPECT_EQ(idsOf(farm_->getMakersR()), (Strings{"b1", "a1", "a2"}));

  farm_->resetForm();
  // The maker container was released, which gives no list at all. The silo container survives
  // resetForm, so with no silo added its result is an empty list.
  EXPECT_EQ(jsonOf(farm_->getMakersJsonR()), Strings{"<null>"});
  EXPECT_EQ(jsonOf(farm_->getSilosJsonR()), Strings{});
}

TEST_F(TKFarmTest, PlantedCropCounts) {
  EXPECT_FALSE(farm_->isCropInSeeding("3_2_1"));
  // The count may fall below zero and is kept there. After -1 the first planting brings it to 0,
  // which is not yet growing, and the second to 1. Clamping at zero would make the first planting
  // report true.
  farm_->updateseedCountForCrop("3_2_1", -1);  // harvested, never planted
  EXPECT_FALSE(farm_->isCropInSeeding("3_2_1"));
  farm_->updateseedCountForCrop("3_2_1", 1);
  EXPECT_FALSE(farm_->isCropInSeeding("3_2_1"));
  farm_->updateseedCountForCrop("3_2_1", 1);
  EXPECT_TRUE(farm_->isCropInSeeding("3_2_1"));
  EXPECT_FALSE(farm_->isCropInSeeding("3_2_2"));
  farm_->resetForm();
  EXPECT_FALSE(farm_->isCropInSeeding("3_2_1"));
}

// The search has to skip patches that are empty, ripe or without a crop row, models that are not
// patches, and the starting point itself. Among equally near patches the one added last wins.
TEST_F(TKFarmTest, NearestGrowingCrop) {
  // (-1, -1) is the answer when nothing is growing, so a caller has to test for it before using
  // the result as a place on the farm.
  const GridPoint from = makeGridPoint(3, 3), none = makeGridPoint(-1, -1);
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), none);
  // Distances from (3, 3): the larger of the x and y differences.
  KWRef<TKObject> patches[] = {
      patch("near, first", 5, 5, true, 100),  // 2
      patch("near, later", 1, 5, true, 100),  // 2, added later: first of the nearest
      patch("far", 6, 3, true, 0),            // 3
      patch("on from", 3, 3, true, 100),      // never its own nearest
      patch("grown", 3, 4, true, 600),        // 1, ripe
      patch("empty", 4, 3, false, 0),         // 1, nothing planted
      patch("no crop row", 2, 2, true, 100, "3_2_9"),
      object("not a patch", "1_3_1", kObjectTypeCrop),
  };
  // The order of adding decides ties. (5, 5) and (1, 5) are both 2 away from (3, 3), and the later
  // one is returned. The plain object on (1, 1) is also 2 away and is added last, so it would win
  // if it were taken for a patch.
  for (auto& p : patches) add(p.get(), kObjectTypeCrop);
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), makeGridPoint(1, 5));
  // Each call searches again.
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), makeGridPoint(1, 5));
  // From (5, 5) the patch there is skipped and the one on (3, 3) is among the nearest, added last.
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(makeGridPoint(5, 5)), makeGridPoint(3, 3));

  os::testing::advanceMillis(550 * 1000);  // the two near crops ripen
  // The near crops are now 650 seconds old and ripe. The far one started at age 0, is 550 seconds
  // old and still grows, so it is the answer although it is 3 away.
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), makeGridPoint(6, 3));
  os::testing::advanceMillis(50 * 1000);
  // At exactly 600 seconds the far crop counts as ripe too, so the boundary belongs to the ripe
  // side and nothing is left to find.
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), none);
  farm_->resetGrowingCropsArray();
  farm_->resetForm();
  // The patch list itself is gone after resetForm, and the search must report the same point as
  // for a farm on which nothing grows.
  EXPECT_EQ(farm_->getNearestGrowingCropModelPoint(from), none);
}

}  // namespace
