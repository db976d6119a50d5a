// Pens and animals: walk points, the hungry-producing-ready cycle with feeding, walking and
// collection, speed-up and the overlap order.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GoodsFixture.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Farm/TKAnimalAnimationUI.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Operations/TKAnimalOperationController.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "tests/support/StoreReadFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"
#include "tests/support/LayoutBuilder.h"
#include "tests/support/SpritePicture.h"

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

// ---- animals of pens off view until first shown ----

// Hens of a store of their own, so that they are drawn as animals with their node. Pens are loaded
// at a world point of the opening view or off it; their animals keep their model state, timers
// and draws from the load, and make their nodes and actions when a frame first shows the pen.
class AnimalFirstShowTest : public AnimalSpriteTest {
 protected:
  static constexpr const char* kHen = "2_4_1";

  void SetUp() override {
    AnimalSpriteTest::SetUp();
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
    // Sequences long enough to be running when a test looks.
    testsupport::LayoutBuilder node("Node");
    for (const char* state : {"1", "2", "3", "4"}) node.timeline(state, 600);
    node.write(folder, "1.ccbi");
    window = engine::Director::getInstance()->getWinSize();
    start = farmLayer->getPosition();
  }
  void TearDown() override {
    for (auto& coop : pens) coop->removeFromParentAndCleanup(true);
    pens.clear();
    AnimalSpriteTest::TearDown();
  }

  engine::Point onScreen() const { return engine::Point(window.width / 2, window.height / 2); }
  engine::Point offScreen() const { return engine::Point(-window.width, window.height / 2); }
  void scrollHiddenIntoView() { farmLayer->setPosition(start + (onScreen() - offScreen())); }

  // A pen loaded at the world point with hens last fed at the given times (0: hungry), its draws
  // seeded alike for every pen.
  TKUIHabitant* loadPen(const std::string& penId, const engine::Point& world, std::initializer_list<int32_t> fedAt) {
    KWRef<TKHabitant> model = KWMakeRef<TKHabitant>(penId, makeGridPoint(20, 20), kCoop, kObjectTypeHabitat);
    auto coop = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(model.get(), farmLayer->convertToNodeSpace(world)));
    farmLayer->addChild(coop.get());
    int n = 0;
    for (int32_t fed : fedAt) {
      KWRef<TKAnimal> animal = KWMakeRef<TKAnimal>();
      const std::string cid = penId + "a" + std::to_string(++n);
      EXPECT_TRUE(animal->populate(mapFromJson("{\"cid\":\"" + cid + "\",\"meta_id\":\"" + kHen + "\",\"habitat_id\":\"" +
                                               penId + "\",\"pos_x\":5,\"pos_y\":5,\"last_feed_time\":" +
                                               std::to_string(fed) + "}").get()));
      TKGameState::sharedGameState()->getAnimalManager()->addAnimalFromServer(animal.get());
    }
    os::srand48(7);
    coop->populateAnimalsFromServer(layer);
    EXPECT_EQ(coop->getAnimalsArray()->count(), fedAt.size());
    pens.push_back(coop);
    return coop.get();
  }
  static TKUIAnimal* animalOf(TKUIHabitant* coop, unsigned i) {
    return static_cast<TKUIAnimal*>(coop->getAnimalsArray()->objectAtIndex(i));
  }
  // Whether no animal of the pen has a node or an action yet.
  static bool waiting(TKUIHabitant* coop) {
    for (unsigned i = 0; i < coop->getAnimalsArray()->count(); ++i) {
      TKUIAnimal* animal = animalOf(coop, i);
      if (animal->hasBuiltVisual() || animal->numberOfRunningActions() != 0) return false;
    }
    return true;
  }
  // What the pen's animals draw, in words: per animal its state's sequence, facing, walk and
  // delayed change, and with the place its position and drawing order.
  static std::string drawn(TKUIHabitant* coop, bool withPlace = true) {
    std::ostringstream out;
    for (unsigned i = 0; i < coop->getAnimalsArray()->count(); ++i) {
      TKUIAnimal* animal = animalOf(coop, i);
      engine::Node* node = animal->getAnimationNode();
      auto* manager = node ? static_cast<TKAnimalAnimationUI*>(node)->getAnimationManager() : nullptr;
      const char* name = manager ? manager->getRunningSequenceName() : nullptr;
      out << "| " << (name ? name : "-") << " facing " << (node ? node->getScaleX() : 0)
          << (animal->getActionByTag(TKUIAnimal::kWalkCycleTag) ? " walks" : " stands")
          << (animal->getActionByTag(TKUIAnimal::kDelayedAnimationTag) ? " changing" : "");
      if (withPlace) {
        out << " at " << animal->getPositionX() << "," << animal->getPositionY() << " z " << animal->getZOrder();
      }
      out << " ";
    }
    return out.str();
  }
  // Loads a pen in view, its animals built at once, or off view, waits there, shows it (scrolling
  // an off-view one in) and tells what it draws when shown and after the delayed changes.
  std::pair<std::string, std::string> shownTwin(const std::string& penId, bool offView, double waitFirst, bool feedFirst,
                                                std::initializer_list<int32_t> fedAt, bool withPlace) {
    farmLayer->setPosition(start);
    TKUIHabitant* coop = loadPen(penId, offView ? offScreen() : onScreen(), fedAt);
    if (offView) {
      app.step();
    } else {
      for (unsigned i = 0; i < coop->getAnimalsArray()->count(); ++i) animalOf(coop, i)->getAnimationNode();
    }
    if (waitFirst > 0) app.advanceSeconds(waitFirst);
    if (feedFirst) {
      EXPECT_TRUE(storage()->addItem(kFeed, 1));
      EXPECT_EQ(animalOf(coop, 0)->handleCollisionOnObject(0, nullptr, kFeed), 2);
    }
    if (offView) {
      EXPECT_TRUE(waiting(coop)) << penId;
      scrollHiddenIntoView();
      app.step();
    }
    const std::string first = drawn(coop, withPlace);
    app.advanceSeconds(3.2);  // the delayed changes come 2 or 3 s after the state
    const std::string later = drawn(coop, withPlace);
    coop->removeFromParentAndCleanup(true);
    return {first, later};
  }

  engine::Size window;
  engine::Point start;
  std::vector<engine::RefPtr<TKUIHabitant>> pens;
};

TEST_F(AnimalFirstShowTest, ALoadedProducingAnimalWalksOnceShownAndWaitsForItsProduct) {
  TKUIHabitant* coop = loadPen("p", onScreen(), {serverNow() - 30});
  TKUIAnimal* animal = animalOf(coop, 0);
  EXPECT_EQ(animal->getParent(), coop);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateProducing);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr) << "the walk waits for the first show";
  app.step();
  EXPECT_NE(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
  app.advanceSeconds(kPenProductionTime - 30 + 1);
  EXPECT_EQ(animal->getCurrentstate(), kAnimalStateReady);
  EXPECT_EQ(animal->getActionByTag(TKUIAnimal::kWalkCycleTag), nullptr);
}

TEST_F(AnimalFirstShowTest, PensScrolledIntoViewShowWhatTheOnesShownAtOnceShow) {
  const struct {
    const char* why;
    double waitFirst;
    bool feedFirst;  // the hungry hen is fed before the off-view pen shows
    bool withPlace;  // an animal in view walks while the other waits
    bool sameFirstFrame;  // the changes an animal in view made while the other waited are done
  } cases[] = {
      {"shown at once", 0, false, true, true},
      {"fed before the show", 0, true, true, true},
      {"shown after a while", 20, false, false, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ++n;
    // Hungry, fed and producing, ready.
    const int32_t now = serverNow();
    auto fed = {int32_t{0}, now - 30, now - kPenProductionTime - 5};
    const auto inView = shownTwin("in" + std::to_string(n), false, c.waitFirst, c.feedFirst, fed, c.withPlace);
    const auto offView = shownTwin("off" + std::to_string(n), true, c.waitFirst, c.feedFirst, fed, c.withPlace);
    if (c.sameFirstFrame) {
      EXPECT_EQ(offView.first, inView.first);
    }
    EXPECT_EQ(offView.second, inView.second);
    EXPECT_EQ(inView.second.rfind(c.feedFirst ? "| 1 " : "| 4 ", 0), 0u) << "the hungry hen " << inView.second;
    EXPECT_NE(inView.second.find(" walks"), std::string::npos) << "the producing hen " << inView.second;
    EXPECT_NE(inView.second.find("| 3 "), std::string::npos) << "the ready hen " << inView.second;
  }
}

TEST_F(AnimalFirstShowTest, AProductFinishedOffViewShowsReadyWhenScrolledIn) {
  TKUIHabitant* coop = loadPen("p", offScreen(), {serverNow() - kPenProductionTime + 10});
  TKUIAnimal* hen = animalOf(coop, 0);
  app.step();
  EXPECT_EQ(hen->getCurrentstate(), kAnimalStateProducing);
  app.advanceSeconds(16);
  EXPECT_EQ(hen->getCurrentstate(), kAnimalStateReady);
  EXPECT_TRUE(waiting(coop));
  scrollHiddenIntoView();
  app.step();
  ASSERT_TRUE(hen->hasBuiltVisual());
  EXPECT_EQ(drawn(coop, false), "| 3 facing -1.25 stands changing ");
  app.advanceSeconds(3.2);
  EXPECT_EQ(drawn(coop, false), "| 3 facing -1.25 stands ");
}

// The pen's window, feeding, the speed-up, the tutorial's egg step, collection and moving the pen
// reach animals not yet shown, and build nothing for them.
TEST_F(AnimalFirstShowTest, ThePlayersActionsReachAnimalsNotYetShown) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // The tutorial waits for the eggs to be sped up.
  user->updateTutorialFlag(static_cast<int32_t>((1u << kTutorialStepSpeedUpEggs) - 1));
  user->updateTutorialStep(kTutorialStepSpeedUpEggs);
  ASSERT_TRUE(tutorial->isTutorialActive());
  const int32_t now = serverNow();
  TKUIHabitant* coop = loadPen("p", offScreen(), {0, now - 30, now - kPenProductionTime - 5});
  TKUIAnimal* hungry = animalOf(coop, 0);
  TKUIAnimal* producing = animalOf(coop, 1);
  TKUIAnimal* ready = animalOf(coop, 2);
  app.step();
  ASSERT_TRUE(waiting(coop));

  // The pen's window times the producing hen.
  controller->setSelectedObject(coop);
  KWRef<TKAnimalOperationController> operations = KWMakeRef<TKAnimalOperationController>(engine::Point(-5000, -5000));
  KWMap* items = operations->getOperationItems();
  auto* timer = items ? dynamic_cast<KWMap*>(items->getValueForKey(TKOperationController::kTimerKey)) : nullptr;
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getStringValueForKey(TKOperationController::kTimerIdKey, ""), kHen);
  controller->setSelectedObject(nullptr);

  TKDeltaManager::sharedDeltaManager()->resetDelta();
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  EXPECT_EQ(drag(hungry, kFeed), 2);
  EXPECT_EQ(hungry->getCurrentstate(), kAnimalStateProducing);

  // Each speed-up counts; the last producing hen made ready ends the step.
  coop->setSelectedAnimal(producing);
  coop->speedUpCurrentProcess();
  EXPECT_EQ(producing->getCurrentstate(), kAnimalStateReady);
  EXPECT_FALSE(tutorial->isDone(kTutorialStepSpeedUpEggs));
  coop->setSelectedAnimal(hungry);
  coop->speedUpCurrentProcess();
  EXPECT_EQ(hungry->getCurrentstate(), kAnimalStateReady);
  EXPECT_TRUE(tutorial->isDone(kTutorialStepSpeedUpEggs));

  EXPECT_EQ(drag(ready, TKItemKey::kCollect), 2);
  EXPECT_EQ(storage()->getCountForKey(kEgg), 1);
  EXPECT_EQ(ready->getCurrentstate(), kAnimalStateHungry);
  auto* recorded = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey("animals"));
  ASSERT_NE(recorded, nullptr);
  EXPECT_EQ(recorded->count(), 3) << "each hen's change is posted";
  EXPECT_TRUE(waiting(coop)) << "nothing needed a node or an action";

  // Moved while off view, the pen takes its animals along and shows them at its new place.
  const GridPoint to = makeGridPoint(24, 20);
  coop->setObjectAnUIModelLocation(to, farmLayer->convertToNodeSpace(offScreen() + engine::Point(40, 0)));
  EXPECT_EQ(coop->getHabitant()->getLocation(), to);
  EXPECT_TRUE(waiting(coop));
  scrollHiddenIntoView();
  app.step();
  EXPECT_EQ(drawn(coop, false), "| 3 facing -1.25 stands changing | 3 facing 1.25 stands changing | 4 facing 1.25 stands ");
}

// A pen off view makes its picture and fence when first shown, as one built at once has them.
TEST_F(AnimalFirstShowTest, APenScrolledIntoViewDrawsThePictureAndFenceOfOneBuiltAtOnce) {
  // Its own pictures in words: each child but the animals, with its place in the drawing order.
  auto drawnPen = [](TKUIHabitant* coop) {
    std::ostringstream out;
    out << "facing " << coop->getImage()->getScaleX();
    engine::Array* children = coop->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* sprite = dynamic_cast<engine::Sprite*>(static_cast<engine::Node*>(children->objectAtIndex(i)));
      if (!sprite) continue;  // the animals are layers
      out << " | " << testsupport::pictureFileOf(sprite) << " z " << sprite->getZOrder() << " anchor "
          << sprite->getAnchorPoint().x << "," << sprite->getAnchorPoint().y;
    }
    return out.str();
  };
  TKUIHabitant* shown = loadPen("p1", onScreen(), {0});
  shown->getImage();
  TKUIHabitant* hidden = loadPen("p2", offScreen(), {0});
  app.step();
  EXPECT_FALSE(hidden->hasBuiltVisual());
  EXPECT_EQ(hidden->getChildrenCount(), 1u) << "only its animal";
  EXPECT_EQ(hidden->getObjContentSize(), shown->getObjContentSize()) << "culled by the picture's size";
  scrollHiddenIntoView();
  app.step();
  ASSERT_TRUE(hidden->hasBuiltVisual());
  EXPECT_EQ(drawnPen(hidden), drawnPen(shown));
  EXPECT_NE(drawnPen(shown).find(" z " + std::to_string(TKUIHabitant::kFenceZ) + " anchor 0.5,0"), std::string::npos)
      << "the coop is fenced: " << drawnPen(shown);
}

// A pen sold or taken off the farm before its animals were shown leaves no timer behind.
TEST_F(AnimalFirstShowTest, APenRemovedBeforeItsAnimalsShowLeavesNothingRunning) {
  TKUIHabitant* coop = loadPen("p", offScreen(), {serverNow() - 30, serverNow() - 60});
  app.step();
  ASSERT_TRUE(waiting(coop));
  coop->removeFromParentAndCleanup(true);
  pens.clear();
  app.advanceSeconds(kPenProductionTime);
  SUCCEED() << "the product timers went with the animals";
}

}  // namespace
}  // namespace farmobjects
