// The models of makers, pens, animals and locked land: their server reads with the defaults of
// missing keys, their change maps and JSON forms, the maker's slots and the animal's state.
#include "FarmObjectsFixture.h"
#include "tests/support/ServerClock.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "Classes/Backend/Models/TKExpansionBorder.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Catalogue/FarmObjects/TKVGSlotsInfo.h"
#include "platform/engine/String.h"

namespace farmobjects {
namespace {

// Builds makers, pens, animals and locked land by constructor or from small JSON maps, then
// compares getters, JSON text and change maps with literal values. Each test starts with the
// server clock at kNow, so the times a model stamps on itself and the age of a feeding come out as
// exact numbers. Shared state matters too: the maker operation queue in TKGameState decides a
// missing start time, the animal manager there supplies a pen's count and state, and
// TKDeltaManager collects the pending changes.
constexpr int32_t kNow = 1700000000;

class ProductionModelsTest : public FarmObjectsTest {
 protected:
  // The clock is set once the base fixture is up, so kNow is the time in force when a test body
  // starts.
  void SetUp() override {
    FarmObjectsTest::SetUp();
    testsupport::synchroniseServerClock(kNow);
  }
  // A null lookup passes through dynamic_cast as null, and a value of another type becomes null
  // too, so one null check before use covers both.
  static KWArray* pendingPut(const char* section) {
    return dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey(section));
  }
};

TEST_F(ProductionModelsTest, ABoughtMakerStartsUnderConstructionWithThePurchaseSlots) {
  KWRef<TKMaker> maker = KWRef<TKMaker>::adopt(new TKMaker("m", makeGridPoint(3, 4), kMaker, kObjectTypeMaker));
  EXPECT_EQ(maker->getAvailableSlots(), 2);
  EXPECT_EQ(maker->getCreationTime(), kNow);
  EXPECT_EQ(maker->getStartTime(), 0);
  EXPECT_EQ(maker->getState(), TKMaker::kStateUnderConstruction);
  EXPECT_EQ(maker->getOrientation(), kObjectOrientation0);
  EXPECT_EQ(maker->getConstructionTime(), kMakerConstructionTime);
}

TEST_F(ProductionModelsTest, AMakerReadsItsKeysOrTheirDefaults) {
  // extra is spliced in just before the closing brace of the maker's JSON, so an entry that is not
  // empty begins with its own comma.
  struct Case {
    const char* name;
    std::string extra;
    bool queued;  // the farm's queue holds a product of this maker
    int32_t start, created;
    int orientation, slots, state;
  };
  // A missing created_at becomes kNow - kMakerConstructionTime, which makes the maker old enough
  // to be finished. A missing started_at depends on the queue: kNow if a product waits for this
  // maker, otherwise 0. The value -1 counts as missing, but 0 is a real value: available_slots 0
  // stays 0 and does not turn into the default 2.
  const Case cases[] = {
      {"all keys", R"(,"started_at":100,"created_at":50,"orientation":3,"available_slots":4,"state":3)", false, 100, 50,
       3, 4, 3},
      {"none, idle", "", false, 0, kNow - kMakerConstructionTime, 0, 2, 1},
      {"none, with a queue", "", true, kNow, kNow - kMakerConstructionTime, 0, 2, 1},
      {"minus ones", R"(,"started_at":-1,"created_at":-1,"orientation":-1,"available_slots":-1)", false, 0,
       kNow - kMakerConstructionTime, 0, 2, 1},
      {"a stored zero slot count is kept", R"(,"available_slots":0)", false, 0, kNow - kMakerConstructionTime, 0, 0, 1},
  };
  for (const Case& c : cases) {
    TKMakerOperationManager* queue = TKGameState::sharedGameState()->getMakerOperationManager();
    // The operation manager is shared by the rounds, so entries for m from an earlier case go
    // first; otherwise the queued case could change the start time of those after it.
    queue->deleteMakerOperations("m");
    // The idle cases load a queue too, but for another maker, which shows that the lookup goes by
    // maker_id and not by whether the queue holds anything.
    KWRef<KWArray> entries = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
        c.queued ? R"([{"cid":"q","maker_id":"m","meta_id":"1_1_1","order_id":1}])"
                 : R"([{"cid":"q","maker_id":"other","meta_id":"1_1_1","order_id":1}])"));
    ASSERT_TRUE(queue->loadArrayFromServer(entries.get()));
    KWRef<TKMaker> maker = KWRef<TKMaker>::adopt(new TKMaker());
    ASSERT_TRUE(maker->populate(mapFromJson(R"({"cid":"m","meta_id":")" + std::string(kMaker) +
                                            R"(","pos_x":1,"pos_y":2)" + c.extra + "}")
                                    .get()))
        << c.name;
    EXPECT_EQ(maker->getStartTime(), c.start) << c.name;
    EXPECT_EQ(maker->getCreationTime(), c.created) << c.name;
    EXPECT_EQ(maker->getOrientation(), c.orientation) << c.name;
    EXPECT_EQ(maker->getAvailableSlots(), c.slots) << c.name;
    EXPECT_EQ(maker->getState(), c.state) << c.name;
  }
  // pos_y is left out, and populate refuses the map although cid, meta_id, pos_x and state are
  // there.
  KWRef<TKMaker> bad = KWRef<TKMaker>::adopt(new TKMaker());
  EXPECT_FALSE(bad->populate(mapFromJson(R"({"cid":"m","meta_id":"1_6_1","pos_x":1,"state":3})").get()));
}

TEST_F(ProductionModelsTest, AMakerWritesItsFieldsAndIsRecordedWithThem) {
  KWRef<TKMaker> maker = KWRef<TKMaker>::adopt(new TKMaker("m", makeGridPoint(3, 4), kMaker, kObjectTypeMaker));
  maker->setStartTime(10);
  maker->setState(TKMaker::kStateBuilt);
  maker->setOrientation(kObjectOrientation2);
  // The text fixes the order of the keys as well as their values, so a reordering in getAsJSON
  // fails here.
  EXPECT_EQ(maker->getAsJSON(),
            R"({"cid":"m","meta_id":"1_6_1","pos_x":3,"pos_y":4,"available_slots":2,"orientation":2,"started_at":10,)"
            R"("created_at":1700000000,"state":3})");
  TKDeltaManager::sharedDeltaManager()->addObject(maker.get(), kObjectTypeMaker);
  KWArray* makers = pendingGrid("makers");
  ASSERT_NE(makers, nullptr);
  auto* change = static_cast<KWMap*>(makers->getValueAtIndex(0));
  // Nine entries match the nine keys of the JSON above. The default -9 equals none of the expected
  // values, so a missing key cannot pass for a stored one.
  EXPECT_EQ(change->count(), 9);
  EXPECT_EQ(change->getIntValueForKey("available_slots", -9), 2);
  EXPECT_EQ(change->getIntValueForKey("orientation", -9), 2);
  EXPECT_EQ(change->getIntValueForKey("started_at", -9), 10);
  EXPECT_EQ(change->getIntValueForKey("created_at", -9), kNow);
  EXPECT_EQ(change->getIntValueForKey("state", -9), 3);
}

// The purchase gives two slots, so indexes 0 and 1 have no price; 2 and 3 cost 5 and 9, and 4 lies
// past the total of four. The count goes from 2 to 4, and the third addSlot returns false and
// leaves it alone.
TEST_F(ProductionModelsTest, SlotsGrowToTheTotalAndArePricedFromThePurchaseCountOn) {
  KWRef<TKMaker> maker = KWRef<TKMaker>::adopt(new TKMaker("m", makeGridPoint(3, 4), kMaker, kObjectTypeMaker));
  struct Price {
    int index, price;  // price 0: none
  };
  for (const Price& p : {Price{0, 0}, Price{1, 0}, Price{2, 5}, Price{3, 9}, Price{4, 0}}) {
    // A null info is read as 0, so a slot without info and a slot priced 0 look alike to this
    // check.
    TKVGSlotsInfo* info = maker->getSlotInfoForIndex(p.index);
    EXPECT_EQ(info ? info->getPrice() : 0, p.price) << "slot " << p.index;
  }
  EXPECT_TRUE(maker->addSlot());
  EXPECT_TRUE(maker->addSlot());
  EXPECT_FALSE(maker->canAddSlot());
  EXPECT_FALSE(maker->addSlot());
  EXPECT_EQ(maker->getAvailableSlots(), 4);
}

TEST_F(ProductionModelsTest, AnAnimalNeedsItsPenAndPlace) {
  struct Case {
    const char* json;
    bool ok;
    int32_t fed;
  };
  // The last three entries each drop one key, habitat_id, pos_y and cid in turn, and populate
  // fails. last_feed_time may be absent and then reads as 0, which the state test below treats as
  // hungry.
  const Case cases[] = {
      {R"({"cid":"a","meta_id":"1_4_1","pos_x":5,"pos_y":6,"habitat_id":"h","last_feed_time":77})", true, 77},
      {R"({"cid":"a","meta_id":"1_4_1","pos_x":5,"pos_y":6,"habitat_id":"h"})", true, 0},
      {R"({"cid":"a","meta_id":"1_4_1","pos_x":5,"pos_y":6})", false, 0},
      {R"({"cid":"a","meta_id":"1_4_1","pos_x":5,"habitat_id":"h"})", false, 0},
      {R"({"meta_id":"1_4_1","pos_x":5,"pos_y":6,"habitat_id":"h"})", false, 0},
  };
  for (const Case& c : cases) {
    KWRef<TKAnimal> animal = KWRef<TKAnimal>::adopt(new TKAnimal());
    EXPECT_EQ(animal->populate(mapFromJson(c.json).get()), c.ok) << c.json;
    if (!c.ok) continue;
    EXPECT_EQ(animal->getStoredObjectType(), kObjectTypeAnimal);
    EXPECT_EQ(animal->getFeedTime(), c.fed) << c.json;
    EXPECT_EQ(animal->getPosition().x, 5.0f);
    EXPECT_EQ(animal->getPosition().y, 6.0f);
    EXPECT_EQ(animal->getHabitatId(), "h");
    // The position is held as floats, yet it is written without a fraction: 5, not 5.0.
    EXPECT_EQ(animal->getAsJSON(), R"({"cid":"a","meta_id":"1_4_1","pos_x":5,"pos_y":6,"last_feed_time":)" +
                                       std::to_string(c.fed) + R"(,"habitat_id":"h"})");
    KWRef<KWMap> change = KWRef<KWMap>::adopt(animal->getMapR());
    EXPECT_EQ(change->getIntValueForKey("last_feed_time", -9), c.fed);
    EXPECT_EQ(change->getStringValueForKey("habitat_id", ""), "h");
  }
}

TEST_F(ProductionModelsTest, AnAnimalIsHungryProducingOrReadyByItsPensTime) {
  struct Case {
    int32_t fed;
    const char* pen;
    tk_kAnimalState state;
  };
  // A feed time of 0 means not fed. Otherwise the time since feeding is compared with the
  // production time of the pen passed in: one second short of it is still producing, and exactly
  // reaching it is ready.
  const Case cases[] = {
      {0, kPen, kAnimalStateHungry},
      {kNow - 30, kPen, kAnimalStateProducing},
      {kNow - kPenProductionTime + 1, kPen, kAnimalStateProducing},
      {kNow - kPenProductionTime, kPen, kAnimalStateReady},
      {kNow, "9_9_9", kAnimalStateReady},  // no production time: ready at once
  };
  for (const Case& c : cases) {
    KWRef<TKAnimal> animal = KWRef<TKAnimal>::adopt(new TKAnimal("a", makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal));
    animal->setFeedTime(c.fed);
    EXPECT_EQ(animal->getCurrentstate(c.pen), c.state) << c.fed << " " << c.pen;
  }
}

// The animals are never handed to the pen; they reach it through the shared manager, matched by
// habitat id h. Its state is 0 without animals, 1 with a hungry one, and 2 once one is ready, even
// though the first is still hungry.
TEST_F(ProductionModelsTest, APenCountsItsAnimalsAndIsReadyWhenOneIs) {
  KWRef<TKHabitant> pen = KWRef<TKHabitant>::adopt(new TKHabitant());
  ASSERT_TRUE(pen->populate(mapFromJson(R"({"cid":"h","meta_id":"1_2_1","pos_x":1,"pos_y":2})").get()));
  EXPECT_EQ(pen->getStoredObjectType(), kObjectTypeHabitat);
  EXPECT_EQ(pen->getAsJSON(), R"({"cid":"h","meta_id":"1_2_1","pos_x":1,"pos_y":2})");
  EXPECT_EQ(pen->getHabitatType(), 2);
  EXPECT_EQ(pen->getAnimalCount(), 0);
  EXPECT_EQ(pen->getCurrentstate(), 0) << "no animals";

  TKAnimalManager* animals = TKGameState::sharedGameState()->getAnimalManager();
  KWRef<TKAnimal> hungry = KWRef<TKAnimal>::adopt(new TKAnimal("a1", makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal));
  hungry->setHabitateCid("h");
  animals->addAnimal(hungry.get());
  EXPECT_EQ(pen->getAnimalCount(), 1);
  EXPECT_EQ(pen->getCurrentstate(), 1);
  ASSERT_NE(pendingPut("animals"), nullptr);
  EXPECT_EQ(pendingPut("animals")->count(), 1) << "a bought animal is recorded";

  KWRef<TKAnimal> ready = KWRef<TKAnimal>::adopt(new TKAnimal("a2", makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal));
  ready->setHabitateCid("h");
  // Fed exactly one production time ago, the earliest moment that counts as ready.
  ready->setFeedTime(kNow - kPenProductionTime);
  animals->addAnimalFromServer(ready.get());
  EXPECT_EQ(pendingPut("animals")->count(), 1) << "a loaded animal is not";
  EXPECT_EQ(pen->getAnimalCount(), 2);
  EXPECT_EQ(pen->getCurrentstate(), 2);
  // A habitat without animals gives null, not an empty array, so callers have to check before they
  // iterate.
  EXPECT_EQ(animals->getAnimalsOfHabitat("other"), nullptr);
}

TEST_F(ProductionModelsTest, LockedLandIsInvisibleAndWritesTheBaseFields) {
  KWRef<TKExpansion> land = KWRef<TKExpansion>::adopt(new TKExpansion());
  ASSERT_TRUE(land->populate(mapFromJson(R"({"cid":"e","meta_id":"1_10_1","pos_x":4,"pos_y":8})").get()));
  EXPECT_EQ(land->getAsJSON(), R"({"cid":"e","meta_id":"1_10_1","pos_x":4,"pos_y":8})");
  // The right side is a std::string so that the characters are compared; two plain C strings would
  // be compared by address.
  EXPECT_EQ(land->getImagesPath(kObjectOrientation0)->getCString(), std::string("coinsGemsTransparentLayer.png"));
  EXPECT_EQ(land->getObjectType(), kObjectTypeExpansion);
  EXPECT_NE(land->getMetaModel(), nullptr);

  KWRef<TKExpansionBorder> stone = KWRef<TKExpansionBorder>::adopt(new TKExpansionBorder("s", makeGridPoint(4, 7), ""));
  EXPECT_EQ(stone->getObjectType(), kObjectTypeExpansionBorder) << "without a catalogue row";
  EXPECT_EQ(stone->getSize().width, 1);
  EXPECT_EQ(stone->getImagesPath(kObjectOrientation0)->getCString(), std::string("stone_0.png"));
}

}  // namespace
}  // namespace farmobjects
