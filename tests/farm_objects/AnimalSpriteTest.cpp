// Pens and animals: walk points, the hungry-producing-ready cycle with feeding, walking and
// collection, speed-up and the overlap order.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GoodsFixture.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Farm/TKAnimalAnimationUI.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "tests/support/StoreReadFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/os/os.h"
#include "tests/support/LayoutBuilder.h"

namespace farmobjects {
namespace {

class AnimalSpriteTest : public GoodsTest {
 protected:
  void SetUp() override {
    GoodsTest::SetUp();
    penModel = KWMakeRef<TKHabitant>("pen1", makeGridPoint(12, 12), kCoop, kObjectTypeHabitat);
    pen = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(penModel.get(), engine::Point(300, 300)));
    farmLayer->addChild(pen.get());
  }
  void TearDown() override {
    pen.reset();
    penModel.reset();
    GoodsTest::TearDown();
  }

  // A bought animal placed in the pen; the pen keeps the only reference.
  TKUIAnimal* buy(const char* cid) {
    KWRef<TKAnimal> model = KWMakeRef<TKAnimal>(cid, makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal);
    auto* animal = new TKUIAnimal(model.get(), engine::Point(0, 0));
    pen->addAnimalToHabitant(animal);
    return animal;
  }
  int drag(TKUIAnimal* animal, const std::string& key) { return animal->handleCollisionOnObject(0, nullptr, key); }

  KWRef<TKHabitant> penModel;
  engine::RefPtr<TKUIHabitant> pen;
};

TEST_F(AnimalSpriteTest, ANewAnimalTakesTheFreeWalkPointWhateverTheDraw) {
  using AnimalRef = engine::RefPtr<TKUIAnimal>;
  KWRef<TKAnimal> model = KWMakeRef<TKAnimal>("a", makeGridPoint(0, 0), "1_4_1", kObjectTypeAnimal);
  for (long seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    engine::RefPtr<TKUIHabitant> coop =
        engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(penModel.get(), engine::Point(0, 0)));
    std::vector<AnimalRef> animals;
    for (int i = 0; i < 3; ++i) animals.push_back(AnimalRef::adopt(new TKUIAnimal(model.get(), engine::Point(0, 0))));
    os::srand48(seed);
    coop->getRandomTargetPointForAnimal(animals[0].get());
    coop->getRandomTargetPointForAnimal(animals[1].get());
    const int first = animals[0]->getCurrentPathPointIndex(), second = animals[1]->getCurrentPathPointIndex();
    ASSERT_NE(first, second);
    const int free = 3 - first - second;
    const engine::Point target = coop->getRandomTargetPointForAnimal(animals[2].get());
    EXPECT_EQ(animals[2]->getCurrentPathPointIndex(), free);
    EXPECT_EQ(target.x, 10.0f + 40 * free);
    // The others keep their points.
    EXPECT_TRUE(coop->isPathPointOccupied(first));
    EXPECT_TRUE(coop->isPathPointOccupied(second));
  }
}

TEST_F(AnimalSpriteTest, AnAnimalIsFedWalksBecomesReadyAndIsCollected) {
  TKUIAnimal* animal = buy("a1");
  EXPECT_EQ(TKGameState::sharedGameState()->getAnimalManager()->getAnimalsOfHabitat("pen1")->count(), 1);
  auto* recorded = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("animals"));
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->count(), 1);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateHungry);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr) << "a bought animal stands";
  EXPECT_EQ(drag(animal, TKItemKey::kCollect), 1) << "nothing to collect";

  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  EXPECT_EQ(drag(animal, kFeed), 2);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_EQ(animal->getAnimal()->getFeedTime(), kNow);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateProducing);
  EXPECT_NE(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
  EXPECT_EQ(drag(animal, kFeed), 1) << "a producing animal takes nothing";

  app.advanceSeconds(kPenProductionTime + 4);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateReady);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr) << "a ready animal stands";
  // The feed icon over a ready animal does nothing.
  EXPECT_EQ(drag(animal, kFeed), 1);
  EXPECT_EQ(storage()->getCountForKey(kEgg), 0);

  EXPECT_EQ(drag(animal, TKItemKey::kCollect), 2);
  EXPECT_EQ(storage()->getCountForKey(kEgg), 1);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateHungry);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  app.advanceSeconds(3);  // the egg's fly-in lands

  // No feed left, no popup allowed (an icon is dragged): the drag ends, and posting goes on.
  EXPECT_EQ(drag(animal, kFeed), 3);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateHungry);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  // With the popup: posting waits for its answer, which feeds the animal with the bought unit.
  controller->setShowShortagePopUp(true);
  EXPECT_EQ(drag(animal, kFeed), 3);
  EXPECT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
  EXPECT_TRUE(TKGameState::sharedGameState()->isPostingDisabled());
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  animal->resourceNeededCallback(true, 0);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateProducing);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(AnimalSpriteTest, AReadyAnimalStaysReadyWhenTheBarnIsFull) {
  TKUIAnimal* animal = buy("a1");
  animal->getAnimal()->setFeedTime(kNow - kPenProductionTime);
  ASSERT_TRUE(storage()->addItem(kBread, 20));
  EXPECT_EQ(drag(animal, TKItemKey::kCollect), 4);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateReady);
  EXPECT_EQ(storage()->getCountForKey(kEgg), 0);
}

TEST_F(AnimalSpriteTest, SpeedUpMakesTheAnimalReadyNow) {
  TKUIAnimal* animal = buy("a1");
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  ASSERT_EQ(drag(animal, kFeed), 2);
  pen->setSelectedAnimal(animal);
  pen->speedUpCurrentProcess();
  EXPECT_EQ(animal->getAnimal()->getFeedTime(), kNow - kPenProductionTime - 1);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateReady);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
  EXPECT_EQ(pen->getCurrentstate(), 2);
}

TEST_F(AnimalSpriteTest, ALoadedProducingAnimalWalksAndWaitsForItsProduct) {
  KWRef<TKAnimal> model = KWMakeRef<TKAnimal>();
  ASSERT_TRUE(model->populate(mapFromJson("{\"cid\":\"a1\",\"meta_id\":\"1_4_1\",\"habitat_id\":\"pen1\",\"pos_x\":5,"
                                          "\"pos_y\":5,\"last_feed_time\":" + std::to_string(kNow - 30) + "}").get()));
  TKGameState::sharedGameState()->getAnimalManager()->addAnimalFromServer(model.get());
  pen->populateAnimalsFromServer(layer);
  ASSERT_EQ(pen->getAnimalsArray()->count(), 1u);
  auto* animal = dynamic_cast<TKUIAnimal*>(pen->getAnimalsArray()->objectAtIndex(0));
  ASSERT_NE(animal, nullptr);
  EXPECT_EQ(animal->getParent(), pen.get());
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateProducing);
  EXPECT_NE(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
  app.advanceSeconds(kPenProductionTime - 30 + 1);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateReady);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
}

// An animal of a pen out of the view at the load makes its node when the pen is first shown,
// in the state and facing its draws gave it, as one shown from the start; it is fed meanwhile.
TEST_F(AnimalSpriteTest, AnAnimalOfAPenOffViewShowsWhatOneInViewShows) {
  // An animal row of its own store, so that the animals are drawn as animals.
  const char* const kHen = "2_4_1";
  {
    farmtest::CatalogueBuilder b(m_folder + "2.sqlite");
    b.storesTable().store(2, "Build", "1,3,0,0");
    b.categoriesTable(2).category(2, 4, "Animals", false, "1,5,1,0");
    b.productsTable(2, 4, farmtest::ownColumnDeclarations<TKVGAnimalProduct, VGProduct>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store2cat4prods (_id, _name, _is_active, type_, animal_type, _buy_buckets) VALUES "
          "(1, 'Hen', 1, 5, 1, '2,1')");
  }
  ASSERT_EQ(farmtest::readStoreAs<TKVGStore>(m_folder + "2.sqlite", 2).code, kKWSqliteStatusOK);
  ASSERT_NE(VGObject::getObjectForKey(kHen), nullptr);
  const std::string folder = TKUtil::getResourceFolderPath(kHen, 2);
  std::filesystem::create_directories(folder);
  testsupport::LayoutBuilder node("Node");
  for (const char* state : {"1", "2", "3", "4"}) node.timeline(state, 0.5f);
  node.write(folder, "1.ccbi");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Point start = farmLayer->getPosition();
  struct Shown {
    std::string sequence;
    float facing = 0;
    engine::Point at;
  };
  // Loads a pen with a producing and a hungry animal at the world point, the draws seeded alike.
  auto load = [&](const std::string& penId, const engine::Point& world, bool scrollIn, Shown* shown, bool* waited) {
    farmLayer->setPosition(start);
    KWRef<TKHabitant> model = KWMakeRef<TKHabitant>(penId, makeGridPoint(20, 20), kCoop, kObjectTypeHabitat);
    auto coop = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(model.get(), farmLayer->convertToNodeSpace(world)));
    farmLayer->addChild(coop.get());
    for (auto [cid, fed] : {std::pair{"1", int64_t{kNow - 30}}, std::pair{"2", int64_t{0}}}) {
      KWRef<TKAnimal> animal = KWMakeRef<TKAnimal>();
      ASSERT_TRUE(animal->populate(mapFromJson("{\"cid\":\"" + penId + cid + "\",\"meta_id\":\"" + kHen + "\",\"habitat_id\":\"" +
                                               penId + "\",\"pos_x\":5,\"pos_y\":5,\"last_feed_time\":" + std::to_string(fed) + "}").get()));
      TKGameState::sharedGameState()->getAnimalManager()->addAnimalFromServer(animal.get());
    }
    os::srand48(7);
    coop->populateAnimalsFromServer(layer);
    ASSERT_EQ(coop->getAnimalsArray()->count(), 2u);
    app.step();
    auto* producing = static_cast<TKUIAnimal*>(coop->getAnimalsArray()->objectAtIndex(0));
    auto* hungry = static_cast<TKUIAnimal*>(coop->getAnimalsArray()->objectAtIndex(1));
    *waited = !producing->hasBuiltVisual() && !hungry->hasBuiltVisual();
    EXPECT_EQ(hungry->getCurrentstate(), kAnimalStateHungry);
    // Off view, fed while it waits: the feed needs no picture.
    ASSERT_TRUE(storage()->addItem(kFeed, 1));
    EXPECT_EQ(hungry->handleCollisionOnObject(0, nullptr, kFeed), 2);
    if (scrollIn) farmLayer->setPosition(start + (engine::Point(window.width / 2, window.height / 2) - world));
    app.step();
    for (TKUIAnimal* animal : {producing, hungry}) {
      engine::Node* node = animal->getAnimationNode();
      ASSERT_NE(node, nullptr);
      auto* manager = static_cast<TKAnimalAnimationUI*>(node)->getAnimationManager();
      const char* name = manager ? manager->getRunningSequenceName() : nullptr;
      shown->sequence += std::string(name ? name : "-") + " ";
      shown->facing += node->getScaleX();
    }
    shown->at = producing->getPosition();
    coop->removeFromParentAndCleanup(true);
  };
  Shown inView, offView;
  bool waitedInView = true, waitedOffView = false;
  load("pen2", engine::Point(window.width / 2, window.height / 2), false, &inView, &waitedInView);
  load("pen3", engine::Point(-window.width, window.height / 2), true, &offView, &waitedOffView);
  EXPECT_FALSE(waitedInView);
  EXPECT_TRUE(waitedOffView);
  EXPECT_EQ(offView.sequence, inView.sequence);
  EXPECT_FLOAT_EQ(offView.facing, inView.facing);
  EXPECT_EQ(offView.at, inView.at) << "the walk is the same";
}

TEST_F(AnimalSpriteTest, OverlappingAnimalsAreDrawnLowerInFront) {
  TKUIAnimal* upper = buy("a1");
  TKUIAnimal* lower = buy("a2");
  TKUIAnimal* apart = buy("a3");
  upper->setPosition(engine::Point(10, 130));
  lower->setPosition(engine::Point(20, 100));
  apart->setPosition(engine::Point(400, 400));
  pen->reOrderAnimals();
  EXPECT_EQ(upper->getZOrder(), 29870);
  EXPECT_EQ(lower->getZOrder(), 29900);
  EXPECT_EQ(apart->getZOrder(), TKUIHabitant::kAnimalZ);
}

}  // namespace
}  // namespace farmobjects
