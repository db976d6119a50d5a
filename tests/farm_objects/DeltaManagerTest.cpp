// The change set of placed objects: merging changes of one record, removals that withdraw
// pending changes, the sections that only send removals, and the own-farm gate.
#include "FarmObjectsFixture.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Storage/TKStorageItemModel.h"

namespace farmobjects {
namespace {

// Feeds single models straight to the shared delta manager and reads back the maps it builds:
// changes of placed objects in the grid map, other records in the put map, removals in the delete
// map. Inside a map the records sit in named sections, and the object type passed with the call
// picks the section. The order of addObject and removeObject matters, because a later call merges
// with or withdraws what an earlier one left.
class DeltaManagerTest : public FarmObjectsTest {
 protected:
  static TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  // Gives null both for a missing section and for one that is not an array, so it suits list
  // sections; the barn is looked up in the map directly.
  static KWArray* section(KWMap* map, const char* name) { return dynamic_cast<KWArray*>(map->getValueForKey(name)); }
};

TEST_F(DeltaManagerTest, ChangesOfOneRecordMergeAtTheFirstPosition) {
  KWRef<TKMaker> a = KWRef<TKMaker>::adopt(new TKMaker("a", makeGridPoint(1, 1), kMaker, kObjectTypeMaker));
  KWRef<TKMaker> b = KWRef<TKMaker>::adopt(new TKMaker("b", makeGridPoint(2, 2), kMaker, kObjectTypeMaker));
  delta()->addObject(a.get(), kObjectTypeMaker);
  delta()->addObject(b.get(), kObjectTypeMaker);
  // The model changes after b was recorded, so the second add has to find a's entry by its cid.
  // The list stays at two entries, with a still at index 0 and pos_x now 7 instead of 1.
  a->setLocation(makeGridPoint(7, 7));
  delta()->addObject(a.get(), kObjectTypeMaker);
  KWArray* makers = section(delta()->getGridMap(), "makers");
  ASSERT_EQ(makers->count(), 2);
  auto* first = static_cast<KWMap*>(makers->getValueAtIndex(0));
  EXPECT_EQ(first->getStringValueForKey("cid", ""), "a");
  EXPECT_EQ(first->getIntValueForKey("pos_x", -1), 7);
}

TEST_F(DeltaManagerTest, RemovalsByKind) {
  KWRef<TKObstacle> rock = KWRef<TKObstacle>::adopt(new TKObstacle("r", makeGridPoint(1, 1), kRock, kObjectTypeObstacle));
  delta()->addObject(rock.get(), kObjectTypeObstacle);
  EXPECT_FALSE(delta()->isDeltaAvailable()) << "an obstacle change is not sent";
  delta()->removeObject(rock.get(), kObjectTypeObstacle);
  KWArray* obstacles = section(delta()->getDeleteDelatMap(), "obstacles");
  ASSERT_EQ(obstacles->count(), 1);
  auto* ids = static_cast<KWMap*>(obstacles->getValueAtIndex(0));
  // A removal carries the cid and nothing else, unlike a change, which also holds fields such as
  // the position.
  EXPECT_EQ(ids->count(), 1);
  EXPECT_EQ(ids->getStringValueForKey("cid", ""), "r");

  KWRef<TKObject> land = KWRef<TKObject>::adopt(new TKObject("e", makeGridPoint(1, 1), kLockedLand, kObjectTypeExpansion));
  delta()->addObject(land.get(), kObjectTypeExpansion);
  EXPECT_EQ(section(delta()->getGridMap(), "expansions"), nullptr);
  delta()->removeObject(land.get(), kObjectTypeExpansion);
  EXPECT_EQ(section(delta()->getDeleteDelatMap(), "expansions")->count(), 1);

  // The type argument decides here, not the model's own type: the same land model passed as a home
  // finds no section. The count of 0 also shows that the obstacle and expansion adds above left no
  // empty sections in the grid map.
  delta()->addObject(land.get(), kObjectTypeHome);
  EXPECT_EQ(delta()->getGridMap()->count(), 0) << "a type without a section records nothing";
}

TEST_F(DeltaManagerTest, ADecorationRemovedAndPlacedAgainSendsItsNewStateOnly) {
  KWRef<TKDecoration> d = KWRef<TKDecoration>::adopt(new TKDecoration("d", makeGridPoint(1, 1), kFenceA, kObjectTypeDecoration));
  delta()->addObject(d.get(), kObjectTypeDecoration);
  delta()->removeObject(d.get(), kObjectTypeDecoration);
  // Withdrawing a change empties the list but leaves the section in the grid map, so the count can
  // be read without a null check.
  EXPECT_EQ(section(delta()->getGridMap(), "decorations")->count(), 0) << "the pending change is withdrawn";
  EXPECT_EQ(section(delta()->getDeleteDelatMap(), "decorations")->count(), 1);
  delta()->addObject(d.get(), kObjectTypeDecoration);
  // The delete map behaves differently: once its last removal is withdrawn the whole section is
  // gone, so the lookup gives null and not an empty list.
  EXPECT_EQ(section(delta()->getDeleteDelatMap(), "decorations"), nullptr);
  ASSERT_EQ(section(delta()->getGridMap(), "decorations")->count(), 1) << "the new place is sent";
}

TEST_F(DeltaManagerTest, OnlyTheOwnFarmRecordsPlacedObjects) {
  // The mode is switched before the first add, since the gate is applied when a change is
  // recorded.
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  KWRef<TKMaker> a = KWRef<TKMaker>::adopt(new TKMaker("a", makeGridPoint(1, 1), kMaker, kObjectTypeMaker));
  delta()->addObject(a.get(), kObjectTypeMaker);
  EXPECT_FALSE(delta()->isDeltaAvailable());
  KWRef<TKObject> barn = KWRef<TKObject>::adopt(new TKObject("b", makeGridPoint(1, 1), kBarn, kObjectTypeBarn));
  delta()->addObject(barn.get(), kObjectTypeBarn);
  EXPECT_NE(delta()->getGridMap()->getValueForKey("barn"), nullptr) << "the barn is recorded in every mode";
}

// A kind of record is written by the class it names: an object of another class is no silo item
// at all, while a kind that is not bound to its class falls back to the object's own change map.
TEST_F(DeltaManagerTest, ARecordIsWrittenByTheClassItsKindNames) {
  KWRef<TKStorageItemModel> corn = KWMakeRef<TKStorageItemModel>("2_2_1", 4, "s1", "c1");
  delta()->addObject(corn.get(), kObjectTypeSiloItem);
  KWArray* silo = section(delta()->getPutMap(), "silo_items");
  ASSERT_NE(silo, nullptr);
  ASSERT_EQ(silo->count(), 1);
  EXPECT_EQ(static_cast<KWMap*>(silo->getValueAtIndex(0))->getIntValueForKey("count", -1), 4);

  KWRef<TKObject> stray = KWRef<TKObject>::adopt(new TKObject("x", makeGridPoint(1, 1), kBarn, kObjectTypeBarn));
  delta()->addObject(stray.get(), kObjectTypeSiloItem);
  // Reads the list fetched before the stray was added; it still holds corn's entry alone, so the
  // stray was dropped and did not replace anything.
  EXPECT_EQ(silo->count(), 1) << "a placed object is no silo item";

  // The same stray object is accepted as a quest and lands in the section named "achievements".
  // Its cid "x" shows that the entry came from the object's own map.
  delta()->addObject(stray.get(), kObjectTypeQuest);
  KWArray* quests = section(delta()->getPutMap(), "achievements");
  ASSERT_NE(quests, nullptr);
  ASSERT_EQ(quests->count(), 1);
  EXPECT_EQ(static_cast<KWMap*>(quests->getValueAtIndex(0))->getStringValueForKey("cid", ""), "x");
}

}  // namespace
}  // namespace farmobjects
