// The maker sprite: construction phases and speed-up, the product queue on the server clock,
// catch-up after loading, the output icons' places and collection.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GoodsFixture.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Farm/TKMakerCCB.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIMaker.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

using MakerRef = engine::RefPtr<TKUIMaker>;

class MakerSpriteTest : public GoodsTest {
 protected:
  void TearDown() override {
    sprites.clear();
    TKNotificationManager::purgeSharedInstance();
    GoodsTest::TearDown();
  }

  static TKMakerOperationManager* queue() { return TKGameState::sharedGameState()->getMakerOperationManager(); }
  static TKMakerOutputManager* outputs() { return TKGameState::sharedGameState()->getMakerOutputManager(); }

  // A loaded maker: state, start and creation times as the server sent them.
  static KWRef<TKMaker> loaded(int state, int32_t startedAt, int32_t createdAt, int slots = 2) {
    KWRef<TKMaker> maker = KWMakeRef<TKMaker>();
    KWRef<KWMap> map = mapFromJson("{\"cid\":\"m1\",\"meta_id\":\"" + std::string(kMaker) +
                                   "\",\"pos_x\":6,\"pos_y\":6,\"state\":" + std::to_string(state) +
                                   ",\"started_at\":" + std::to_string(startedAt) +
                                   ",\"created_at\":" + std::to_string(createdAt) +
                                   ",\"available_slots\":" + std::to_string(slots) + "}");
    EXPECT_TRUE(maker->populate(map.get()));
    return maker;
  }
  static KWRef<TKMakerOperationModel> record(const char* cid, int order, const char* key = kBread) {
    KWRef<TKMakerOperationModel> r = KWMakeRef<TKMakerOperationModel>();
    KWRef<KWMap> map = mapFromJson(std::string("{\"cid\":\"") + cid + "\",\"maker_id\":\"m1\",\"meta_id\":\"" + key +
                                   "\",\"order_id\":" + std::to_string(order) + "}");
    r->populate(map.get());
    return r;
  }
  TKUIMaker* sprite(TKMaker* model) {
    sprites.push_back(MakerRef::adopt(new TKUIMaker(model, engine::Point(200, 200))));
    farmLayer->addChild(sprites.back().get());
    return sprites.back().get();
  }
  void queueProduct(TKUIMaker* maker, const char* key = kBread) {
    engine::RefPtr<TKOperation> icon = engine::RefPtr<TKOperation>::adopt(new TKOperation());
    icon->setKey(key);
    maker->handleInputOperation(icon.get());
  }
  static int count(KWArray* list) { return list ? list->count() : 0; }
  static std::vector<int> orderIds(KWArray* list) {
    std::vector<int> ids;
    for (int i = 0; list && i < list->count(); ++i) {
      ids.push_back(dynamic_cast<TKMakerOperationModel*>(list->getValueAtIndex(i))->getOrderId());
    }
    return ids;
  }

  std::vector<MakerRef> sprites;
};

TEST_F(MakerSpriteTest, ProductsThatFinishedWhileClosedBecomeOutputsAndTheRestRunsOn) {
  const int32_t start = kNow - 150;
  KWRef<TKMaker> model = loaded(3, start, kNow - 1000, 4);
  outputs()->addOutput(record("o4", 4).get(), false);
  for (int i = 1; i <= 3; ++i) queue()->addSlotOperation(record(("q" + std::to_string(i)).c_str(), i).get(), false);
  TKUIMaker* maker = sprite(model.get());
  ASSERT_TRUE(maker->isConstructionComplete());
  maker->populateSlotsFromServer();

  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_TRUE(maker->isRunning());
  EXPECT_EQ(maker->getStartTime(), start + 120);

  // The third product ends at its nominal end, 30 s on, not a second before.
  app.advanceSeconds(29.5);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  app.advanceSeconds(1);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 4);
  EXPECT_FALSE(maker->isRunning());
  EXPECT_EQ(maker->getStartTime(), 0);
}

TEST_F(MakerSpriteTest, ABuiltMakerWhoseWholeQueueFinishedStaysIdle) {
  KWRef<TKMaker> model = loaded(3, kNow - 500, kNow - 1000);
  for (int i = 1; i <= 2; ++i) queue()->addSlotOperation(record(("q" + std::to_string(i)).c_str(), i).get(), false);
  TKUIMaker* maker = sprite(model.get());
  maker->populateSlotsFromServer();
  EXPECT_EQ(count(maker->getMakerOutPuts()), 2);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_FALSE(maker->isRunning());
  EXPECT_EQ(maker->getStartTime(), kNow - 500);
}

TEST_F(MakerSpriteTest, QueuedProductsRunOneAfterAnotherUntilTheSlotsAreFull) {
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  queueProduct(maker);
  EXPECT_TRUE(maker->isRunning());
  EXPECT_EQ(maker->getStartTime(), kNow);
  queueProduct(maker);
  EXPECT_EQ(orderIds(maker->getMakerOperations()), (std::vector<int>{1, 2}));

  // Both slots taken: the third is refused with the bubble, nothing is queued.
  queueProduct(maker);
  EXPECT_EQ(count(maker->getMakerOperations()), 2);
  auto* label = dynamic_cast<engine::LabelTTF*>(
      controller->getControlLayer()->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::string(label->getString()), "PRODUCTION_QUEUE_FULL");

  app.advanceSeconds(kBreadTime + 0.5);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 1);
  EXPECT_EQ(maker->getStartTime(), kNow + kBreadTime);
  app.advanceSeconds(kBreadTime);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 2);
  EXPECT_FALSE(maker->isRunning());
}

TEST_F(MakerSpriteTest, AFinishedStepTakesItsReadyNotificationAway) {
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  queueProduct(maker);
  queueProduct(maker);
  ASSERT_EQ(count(maker->getMakerOperations()), 2);
  std::vector<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    auto* queued = dynamic_cast<TKMakerOperationModel*>(maker->getMakerOperations()->getValueAtIndex(i));
    ids.push_back(queued->getMakerId() + "|" + queued->getClientId());
  }
  TKNotificationManager* notes = TKNotificationManager::sharedNotificationManager();
  // Products of a minute are too short to be notified; notices of two hours stand in for them.
  for (const std::string& id : ids) {
    notes->addNotification(KWMakeRef<TKNotificationModel>(id, "ready", 7200, static_cast<int32_t>(os::nowSeconds()),
                                                          7200, notes->generateNotificationId(), kObjectTypeMaker)
                               .get());
  }
  ASSERT_EQ(notes->getNotificationsForOperationId(ids[0]).size(), 1u);
  ASSERT_EQ(notes->getNotificationsForOperationId(ids[1]).size(), 1u);
  app.advanceSeconds(kBreadTime + 0.5);
  EXPECT_EQ(notes->getNotificationsForOperationId(ids[0]).size(), 0u) << "the product is out, its notice goes";
  EXPECT_EQ(notes->getNotificationsForOperationId(ids[1]).size(), 1u);
}

TEST_F(MakerSpriteTest, MissingIngredientsWaitForTheShortagePopupsAnswer) {
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000, 4).get());
  TKGameState* state = TKGameState::sharedGameState();
  controller->setShowShortagePopUp(true);
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  queueProduct(maker, kCake);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_FALSE(maker->isRunning());
  EXPECT_EQ(storage()->getCountForKey(kFeed), 1) << "nothing is spent";
  EXPECT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
  EXPECT_TRUE(state->isPostingDisabled()) << "until the popup answers";

  // The player got the missing feed: the cake is queued with both feed spent.
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  maker->resourceNeededCallback(true, 0);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_TRUE(maker->isRunning());
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_FALSE(state->isPostingDisabled());

  // Refused: nothing more is queued, posting goes on.
  queueProduct(maker, kCake);
  maker->resourceNeededCallback(false, 0);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_FALSE(state->isPostingDisabled());

  // With the feed there the ingredients are taken at once.
  ASSERT_TRUE(storage()->addItem(kFeed, 2));
  queueProduct(maker, kCake);
  EXPECT_EQ(count(maker->getMakerOperations()), 2);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_FALSE(state->isPostingDisabled());

  // No popup may open now (say, while an icon is dragged): nothing is queued and posting goes on.
  controller->setShowShortagePopUp(false);
  queueProduct(maker, kCake);
  EXPECT_EQ(count(maker->getMakerOperations()), 2);
  EXPECT_FALSE(state->isPostingDisabled());
  app.advanceSeconds(3);  // the falling counts end
}

TEST_F(MakerSpriteTest, AStoredSlotCountOutsideTheCatalogueRangeOffersTwo) {
  const struct {
    int stored;
    int offered;
  } cases[] = {{0, 2}, {3, 3}, {4, 4}, {5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    KWRef<TKMaker> model = loaded(3, 0, kNow - 1000, c.stored);
    EXPECT_EQ(sprite(model.get())->getAvailableSlots(), c.offered);
    EXPECT_EQ(model->getAvailableSlots(), c.stored);
  }
}

TEST_F(MakerSpriteTest, ConstructionEndsOnTimeAndTheOpeningTapShowsTheBuilding) {
  KWRef<TKMaker> model = KWMakeRef<TKMaker>("m1", makeGridPoint(6, 6), kMaker, kObjectTypeMaker);
  TKUIMaker* maker = sprite(model.get());
  EXPECT_EQ(maker->getState(), 1);
  EXPECT_EQ(maker->getAnimationNode(), nullptr);
  maker->underConstructionScheduler();
  // A construction due within the void boundary (30 minutes; 2 in publisher builds) is not notified.
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getNotificationsMap()->count(), 0);

  app.advanceSeconds(kMakerConstructionTime - 1);
  EXPECT_EQ(maker->getState(), 1);
  app.advanceSeconds(1.5);
  EXPECT_EQ(maker->getState(), 2);
  ASSERT_NE(maker->getAnimationNode(), nullptr);
  EXPECT_FALSE(maker->getAnimationNode()->isVisible());
  EXPECT_NE(maker->getContainer()->getChildByTag(kPopUpTagConstructionSite), nullptr);
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  EXPECT_TRUE(tutorial->isDone(17));
  EXPECT_FALSE(tutorial->isDone(19));

  maker->constructionComplete(false);
  EXPECT_TRUE(tutorial->isDone(19));
  EXPECT_EQ(maker->getState(), 3);
  EXPECT_TRUE(maker->isConstructionComplete());
  EXPECT_FLOAT_EQ(maker->getAnimationNode()->getScale(), 0.68f);
  app.advanceSeconds(1);
  EXPECT_TRUE(maker->getAnimationNode()->isVisible());
  EXPECT_FLOAT_EQ(maker->getAnimationNode()->getScale(), 1.0f);
  EXPECT_EQ(model->getState(), 3);
}

TEST_F(MakerSpriteTest, AMakerLoadedUnderConstructionFinishesOnTime) {
  KWRef<TKMaker> model = loaded(1, 0, kNow - 20);
  TKUIMaker* maker = sprite(model.get());
  maker->populateSlotsFromServer();
  app.advanceSeconds(kMakerConstructionTime - 20 + 0.5);
  EXPECT_EQ(maker->getState(), 2);
}

TEST_F(MakerSpriteTest, SpeedUpFinishesConstructionOrTheRunningProductNow) {
  KWRef<TKMaker> building = KWMakeRef<TKMaker>("m1", makeGridPoint(6, 6), kMaker, kObjectTypeMaker);
  TKUIMaker* site = sprite(building.get());
  site->underConstructionScheduler();
  site->speedUpCurrentProcess();
  EXPECT_EQ(site->getState(), 2);
  EXPECT_EQ(building->getCreationTime(), kNow - kMakerConstructionTime);
  EXPECT_NE(site->getContainer()->getChildByTag(kPopUpTagConstructionSite), nullptr);
  KWArray* pending = pendingGrid("makers");
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(dynamic_cast<KWMap*>(pending->getValueAtIndex(0))->getIntValueForKey("created_at", 0),
            kNow - kMakerConstructionTime);

  KWRef<TKMaker> model = loaded(3, 0, kNow - 1000);
  TKUIMaker* maker = sprite(model.get());
  queueProduct(maker);
  queueProduct(maker);
  maker->speedUpCurrentProcess();
  EXPECT_EQ(count(maker->getMakerOutPuts()), 1);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_TRUE(maker->isRunning());
  EXPECT_EQ(maker->getStartTime(), kNow);
}

TEST_F(MakerSpriteTest, OutputIconsStandOnFivePlacesWithTheNextOneInFront) {
  using Icon = std::tuple<float, float, float>;  // x, y, scale
  const Icon p1{-60, 110, 0.55f}, p2{60, 110, 0.55f}, p3{-40, 80, 0.55f}, p4{40, 80, 0.55f}, p5{0, 60, 0.55f};
  const Icon next{0, 60, 0.65f};
  const struct {
    int outputs;
    std::vector<Icon> icons;  // in drawing order
  } cases[] = {
      {0, {}},
      {1, {next}},
      {3, {p3, p4, next}},
      {5, {p1, p2, p3, p4, next}},
      // Indices 6 to 2 on places 1 to 5, then 1 and 0 on places 4 and 5 over them.
      {7, {p1, p2, p3, p4, p5, p4, next}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputs);
    outputs()->deleteMakerOutputs("m1");
    for (int i = 0; i < c.outputs; ++i) outputs()->addOutput(record(("o" + std::to_string(i)).c_str(), i + 1).get(), false);
    TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
    std::vector<Icon> drawn;
    engine::Array* children = maker->getOutputsNode()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* icon = dynamic_cast<engine::Sprite*>(children->objectAtIndex(i));
      if (icon) drawn.emplace_back(icon->getPositionX(), icon->getPositionY(), icon->getScale());
    }
    EXPECT_EQ(drawn, c.icons);
  }
}

TEST_F(MakerSpriteTest, CollectingStoresTheNextOutputUnlessTheBarnIsFull) {
  outputs()->addOutput(record("o1", 1).get(), false);
  outputs()->addOutput(record("o2", 2).get(), false);
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  EXPECT_TRUE(maker->collectOutput());
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), std::vector<int>{2});
  app.advanceSeconds(3);  // the bread's fly-in lands

  ASSERT_TRUE(storage()->addItem(kEgg, 19));
  EXPECT_FALSE(maker->collectOutput());
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), std::vector<int>{2});
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

}  // namespace
}  // namespace farmobjects
