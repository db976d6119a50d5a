// A tapped coop: the feed, the collect action once an egg is ready and the tutorial allows it,
// and the timer of the hen that has been producing longest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeWindowFixture.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/UI/Operations/TKAnimalOperationController.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIAnimal.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"

namespace attributewindow {
namespace {

// Puts hens with chosen feeding times into a coop, taps the coop and reads what the operation
// controller offers. The coop under test is the farm controller's selected object, so it has to be
// selected before a tap is made. Each tap builds a new operation controller, whose item map holds
// the icons under "Inputs" and the running production under "Timer". Feeding times are set back
// from the server clock, which decides whether a hen is hungry, producing or done. Finished
// tutorial steps then open the collect action and the timer separately.
constexpr const char* kFeed = "3_1_2";
constexpr const char* kHen = "1_4_1";
constexpr int kCollectStep = 12;
constexpr int kTimerStep = 11;

class AnimalContentTest : public AttributeWindowTest {
 protected:
  void SetUp() override {
    AttributeWindowTest::SetUp();
    // A fatal failure in the base set-up only returns from that method, so it has to be checked
    // here before its objects are used.
    if (HasFatalFailure()) return;
    writeBarnGoods();
    penModel = KWMakeRef<TKHabitant>("pen1", makeGridPoint(12, 12), farmobjects::kCoop, kObjectTypeHabitat);
    pen = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(penModel.get(), engine::Point(300, 300)));
    farmLayer->addChild(pen.get());
    controller->setSelectedObject(pen.get());
  }
  void TearDown() override {
    // The selection is cleared before the coop is released, so the controller is not left pointing
    // at it while the base class closes windows and purges the shared managers.
    controller->setSelectedObject(nullptr);
    pen.reset();
    penModel.reset();
    AttributeWindowTest::TearDown();
  }

  // A hen in the coop fed the seconds ago (0: never).
  TKAnimal* hen(const char* cid, int32_t fedAgo) {
    KWRef<TKAnimal> model = KWMakeRef<TKAnimal>(cid, makeGridPoint(0, 0), kHen, kObjectTypeAnimal);
    // A bought animal joins hungry; the feeding is set after.
    pen->addAnimalToHabitant(new TKUIAnimal(model.get(), engine::Point(0, 0)));
    // With the clock at 1000000, a hen fed 500 seconds ago gets the feeding time 999500.
    if (fedAgo > 0) model->setFeedTime(serverNow() - fedAgo);
    // The local reference ends here, so the result is borrowed and valid only while the coop's
    // side keeps the hen.
    return model.get();
  }
  KWMap* tapCoop() {
    // Far from every hen: a tap on the coop itself.
    held = KWRef<TKAnimalOperationController>::adopt(new TKAnimalOperationController(engine::Point(-5000, -5000)));
    return held->getOperationItems();
  }
  static std::vector<std::string> inputKeys(KWMap* items) {
    std::vector<std::string> keys;
    // A missing map or a missing "Inputs" entry both give an empty list, which then fails the
    // comparison instead of crashing.
    KWMap* inputs = items ? asKWMap(items->getValueForKey("Inputs")) : nullptr;
    if (!inputs) return keys;
    for (const auto& entry : *inputs) keys.push_back(entry.first.str());
    return keys;
  }
  static void finishStep(int step) { TKGameState::sharedGameState()->getTutorialManager()->setDone(step); }

  KWRef<TKHabitant> penModel;
  engine::RefPtr<TKUIHabitant> pen;
  KWRef<TKAnimalOperationController> held;

 private:
  void writeBarnGoods() {
    const std::string path = m_folder + "3.sqlite";
    std::remove(path.c_str());
    {
      // The inner scope destroys the builder before the same file is read back as a store.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      // Ids 1 to 3 in category 1 of store 3; the feed, "3_1_2", is the second of them.
      for (int id : {1, 2, 3}) insertRow(b, "store3cat1prods", id, {{"storage_type_", "1"}});
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
};

TEST_F(AnimalContentTest, ReadyEggIsOfferedOnlyAfterItsTutorialStep) {
  hen("a1", 500);
  EXPECT_EQ(inputKeys(tapCoop()), std::vector<std::string>{kFeed});
  finishStep(kCollectStep);
  // The collect action is listed ahead of the feed, and the feed stays on offer.
  EXPECT_EQ(inputKeys(tapCoop()), (std::vector<std::string>{"0_0_0", kFeed}));
}

TEST_F(AnimalContentTest, CoopShowsTheHenThatHasProducedLongest) {
  struct Case {
    int32_t firstFedAgo, secondFedAgo;
    int chosen;  // 0 first hen, 1 second
  };
  // The earlier feeding wins whichever hen joined first: 90 seconds beats 30 in both orders. On a
  // tie at 50 the first hen is kept.
  const Case cases[] = {{30, 90, 1}, {90, 30, 0}, {50, 50, 0}};
  finishStep(kTimerStep);
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(round);
    // The counter goes up before it is used, so the first round is traced as 0 but its ids start
    // with "r1". The prefix keeps ids distinct between rounds.
    const std::string prefix = "r" + std::to_string(++round);
    // A new coop for each round, so hens from the round before don't compete for the timer.
    penModel = KWMakeRef<TKHabitant>(prefix + "pen", makeGridPoint(12, 12), farmobjects::kCoop, kObjectTypeHabitat);
    pen = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(penModel.get(), engine::Point(300, 300)));
    farmLayer->addChild(pen.get());
    controller->setSelectedObject(pen.get());
    // Braced initialisers run left to right, so the first hen surely joins first, which the tie
    // depends on.
    TKAnimal* hens[] = {hen((prefix + "a").c_str(), c.firstFedAgo), hen((prefix + "b").c_str(), c.secondFedAgo)};
    KWMap* timer = asKWMap(tapCoop()->getValueForKey("Timer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getIntValueForKey("Start_Time", 0), hens[c.chosen]->getFeedTime());
    EXPECT_EQ(timer->getStringValueForKey("Id", ""), kHen);
    EXPECT_EQ(timer->getIntValueForKey("Total_Time", 0), farmobjects::kPenProductionTime);
    EXPECT_EQ(timer->getStringValueForKey("Status_Text", ""), "FINISH_NOW");
  }
}

TEST_F(AnimalContentTest, NoTimerBeforeItsStepOrWithoutAProducingHen) {
  hen("a1", 30);
  EXPECT_EQ(tapCoop()->getValueForKey("Timer"), nullptr);
  finishStep(kTimerStep);
  // A hen that was never fed must not take the timer away from the one still producing.
  hen("a2", 0);
  ASSERT_NE(tapCoop()->getValueForKey("Timer"), nullptr);
  penModel = KWMakeRef<TKHabitant>("pen2", makeGridPoint(12, 12), farmobjects::kCoop, kObjectTypeHabitat);
  pen = engine::RefPtr<TKUIHabitant>::adopt(new TKUIHabitant(penModel.get(), engine::Point(300, 300)));
  controller->setSelectedObject(pen.get());
  hen("b1", 0);
  // One hen is hungry and the other has finished, so neither is producing although the timer's
  // step is done.
  hen("b2", 500);
  EXPECT_EQ(tapCoop()->getValueForKey("Timer"), nullptr);
}

}  // namespace
}  // namespace attributewindow
