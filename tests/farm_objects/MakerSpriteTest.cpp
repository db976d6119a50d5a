// The maker sprite: construction phases and speed-up, the product queue on the server clock,
// catch-up after loading, the output icons' places and collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GoodsFixture.h"
#include "tests/support/LayoutBuilder.h"
#include "tests/support/SpritePicture.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKMakerCCB.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/UI/Operations/TKMakerOperationController.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/UIAnimation/TKPreConstruction.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Farm/TKUIMaker.h"
#include "platform/engine/Array.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace farmobjects {
namespace {

using MakerRef = engine::RefPtr<TKUIMaker>;

// Drives maker sprites on a clock that the tests move by hand, from building site to running queue
// to collected outputs. Queued products and outputs live in two managers of the shared game state,
// keyed by maker id, so a test of a loaded maker fills those first, then creates the sprite and
// calls populateSlotsFromServer to let it catch up. The checks read the sprite's lists, state and
// start time, or the nodes it draws. The derived fixture further down puts the same maker in and
// out of view and compares what the two draw once the hidden one is scrolled in.
class MakerSpriteTest : public GoodsTest {
 protected:
  // The sprites are released first, while the notification singleton and the base fixture's
  // objects still exist. The purge keeps notices of one test out of the counts of the next, such
  // as the empty notification map expected for a short construction.
  void TearDown() override {
    sprites.clear();
    TKNotificationManager::purgeSharedInstance();
    GoodsTest::TearDown();
  }

  // Both managers are looked up afresh on each call, so no test keeps a pointer to one across a
  // change of the game state.
  static TKMakerOperationManager* queue() { return TKGameState::sharedGameState()->getMakerOperationManager(); }
  static TKMakerOutputManager* outputs() { return TKGameState::sharedGameState()->getMakerOutputManager(); }

  // A loaded maker: state, start and creation times as the server sent them.
  static KWRef<TKMaker> loaded(int state, int32_t startedAt, int32_t createdAt, int slots = 2,
                               const std::string& cid = "m1", int orientation = 0) {
    // The maker is filled through populate from JSON, so the tests exercise the parsing too. The
    // id is pasted in unescaped and must hold no quotes or backslashes. A failed populate marks
    // the test as failed, but the maker is still returned and the test runs on.
    KWRef<TKMaker> maker = KWMakeRef<TKMaker>();
    KWRef<KWMap> map = mapFromJson("{\"cid\":\"" + cid + "\",\"meta_id\":\"" + std::string(kMaker) +
                                   "\",\"orientation\":" + std::to_string(orientation) +
                                   ",\"pos_x\":6,\"pos_y\":6,\"state\":" + std::to_string(state) +
                                   ",\"started_at\":" + std::to_string(startedAt) +
                                   ",\"created_at\":" + std::to_string(createdAt) +
                                   ",\"available_slots\":" + std::to_string(slots) + "}");
    EXPECT_TRUE(maker->populate(map.get()));
    return maker;
  }
  // Serves for queued products and outputs alike, because both managers take the same model. The
  // order id given here is what orderIds later reads back, and the maker id decides which sprite
  // sees the record.
  static KWRef<TKMakerOperationModel> record(const char* cid, int order, const char* key = kBread,
                                             const std::string& maker = "m1") {
    KWRef<TKMakerOperationModel> r = KWMakeRef<TKMakerOperationModel>();
    KWRef<KWMap> map = mapFromJson(std::string("{\"cid\":\"") + cid + "\",\"maker_id\":\"" + maker + "\",\"meta_id\":\"" + key +
                                   "\",\"order_id\":" + std::to_string(order) + "}");
    r->populate(map.get());
    return r;
  }
  // The vector takes over the reference from new and the farm layer holds the sprite as its child.
  // The raw pointer returned therefore stays good until the sprites are cleared, and callers must
  // not delete it.
  TKUIMaker* sprite(TKMaker* model) {
    sprites.push_back(MakerRef::adopt(new TKUIMaker(model, engine::Point(200, 200))));
    farmLayer->addChild(sprites.back().get());
    return sprites.back().get();
  }
  // Hands the maker an icon that carries nothing but a product key. What follows is the maker's
  // decision: it queues the product, refuses it when the slots are taken, or asks for missing
  // ingredients. The icon is released on return.
  void queueProduct(TKUIMaker* maker, const char* key = kBread) {
    engine::RefPtr<TKOperation> icon = engine::RefPtr<TKOperation>::adopt(new TKOperation());
    icon->setKey(key);
    maker->handleInputOperation(icon.get());
  }
  // A missing list counts as empty, so a check for 0 holds whether the maker has an empty list or
  // none at all.
  static int count(KWArray* list) { return list ? list->count() : 0; }
  // The ids come in list order, so comparing the result checks the sequence as well as the
  // content. A null list gives an empty vector.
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
  // Bread takes 60 s. With a start 150 s ago, the first product ended 90 s ago and the second 30 s
  // ago, while the third has 30 s to go.
  const int32_t start = kNow - 150;
  KWRef<TKMaker> model = loaded(3, start, kNow - 1000, 4);
  outputs()->addOutput(record("o4", 4).get(), false);
  for (int i = 1; i <= 3; ++i) queue()->addSlotOperation(record(("q" + std::to_string(i)).c_str(), i).get(), false);
  TKUIMaker* maker = sprite(model.get());
  ASSERT_TRUE(maker->isConstructionComplete());
  // The catch-up happens in this call, so the queue and the output from before must already be in
  // their managers.
  maker->populateSlotsFromServer();

  // The two finished products don't keep their queue ids 1 and 2. They are numbered on from the
  // output already there, so after 4 they become 5 and 6 and are collected later than it.
  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_TRUE(maker->isRunning());
  // The running product starts where the second one nominally ended, 30 s before the load, and not
  // at the moment of loading. Otherwise each load would lengthen the queue.
  EXPECT_EQ(maker->getStartTime(), start + 120);

  // The third product ends at its nominal end, 30 s on, not a second before.
  app.advanceSeconds(29.5);
  // This is 179.5 s after the start, half a second short of the third end at 180 s. The next step
  // goes to 180.5 s and passes it.
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  app.advanceSeconds(1);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 4);
  EXPECT_FALSE(maker->isRunning());
  // Running dry while the sprite is alive resets the start time to 0.
  EXPECT_EQ(maker->getStartTime(), 0);
}

TEST_F(MakerSpriteTest, ABuiltMakerWhoseWholeQueueFinishedStaysIdle) {
  // Two products of 60 s need 120 s, and 500 s have gone by, so nothing is left to run after the
  // catch-up.
  KWRef<TKMaker> model = loaded(3, kNow - 500, kNow - 1000);
  for (int i = 1; i <= 2; ++i) queue()->addSlotOperation(record(("q" + std::to_string(i)).c_str(), i).get(), false);
  TKUIMaker* maker = sprite(model.get());
  maker->populateSlotsFromServer();
  EXPECT_EQ(count(maker->getMakerOutPuts()), 2);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_FALSE(maker->isRunning());
  // Unlike a queue that runs dry under the live timer, the catch-up leaves the loaded start time
  // as it was. Whether the maker is running must be asked of isRunning and not read from a nonzero
  // start time.
  EXPECT_EQ(maker->getStartTime(), kNow - 500);
}

TEST_F(MakerSpriteTest, QueuedProductsRunOneAfterAnotherUntilTheSlotsAreFull) {
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  queueProduct(maker);
  EXPECT_TRUE(maker->isRunning());
  // The first product put into an idle maker sets the start time. The second, queued below, waits
  // its turn and leaves the clock alone.
  EXPECT_EQ(maker->getStartTime(), kNow);
  queueProduct(maker);
  EXPECT_EQ(orderIds(maker->getMakerOperations()), (std::vector<int>{1, 2}));

  // Both slots taken: the third is refused with the bubble, nothing is queued.
  queueProduct(maker);
  EXPECT_EQ(count(maker->getMakerOperations()), 2);
  // The bubble's label hangs in the control layer's container node and not on the maker, and is
  // found there by its tag.
  auto* label = dynamic_cast<engine::LabelTTF*>(
      controller->getControlLayer()->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::string(label->getString()), "PRODUCTION_QUEUE_FULL");

  // At 60.5 s the first product is out. The second is counted from 60 s, the nominal end, so the
  // half second by which the frame came late isn't added to the queue.
  app.advanceSeconds(kBreadTime + 0.5);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 1);
  EXPECT_EQ(maker->getStartTime(), kNow + kBreadTime);
  // Now 120.5 s have passed, just over the 120 s that two products take one after the other.
  app.advanceSeconds(kBreadTime);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 2);
  EXPECT_FALSE(maker->isRunning());
}

TEST_F(MakerSpriteTest, AFinishedStepTakesItsReadyNotificationAway) {
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  queueProduct(maker);
  queueProduct(maker);
  ASSERT_EQ(count(maker->getMakerOperations()), 2);
  // The ids must be read before time moves on, because the first product leaves the operations
  // list when it finishes.
  std::vector<std::string> ids;
  for (int i = 0; i < 2; ++i) {
    auto* queued = dynamic_cast<TKMakerOperationModel*>(maker->getMakerOperations()->getValueAtIndex(i));
    // Notices are filed under maker id, a bar and the operation's client id. The maker looks for
    // the same key when a step ends, so the two forms have to stay alike.
    ids.push_back(queued->getMakerId() + "|" + queued->getClientId());
  }
  TKNotificationManager* notes = TKNotificationManager::sharedNotificationManager();
  // Products of a minute are too short to be notified; notices of two hours stand in for them.
  for (const std::string& id : ids) {
    // With two hours to run, neither notice can come due in the 60.5 s of this test. One that
    // disappears has been taken away by the maker.
    notes->addNotification(KWMakeRef<TKNotificationModel>(id, "ready", 7200, static_cast<int32_t>(os::nowSeconds()),
                                                          7200, notes->generateNotificationId(), kObjectTypeMaker)
                               .get());
  }
  // Both notices must be in place first, or the count of 0 at the end would prove nothing.
  ASSERT_EQ(notes->getNotificationsForOperationId(ids[0]).size(), 1u);
  ASSERT_EQ(notes->getNotificationsForOperationId(ids[1]).size(), 1u);
  app.advanceSeconds(kBreadTime + 0.5);
  EXPECT_EQ(notes->getNotificationsForOperationId(ids[0]).size(), 0u) << "the product is out, its notice goes";
  EXPECT_EQ(notes->getNotificationsForOperationId(ids[1]).size(), 1u);
}

TEST_F(MakerSpriteTest, MissingIngredientsWaitForTheShortagePopupsAnswer) {
  // Four slots are more than the two cakes queued here ever fill, so a refusal in this test comes
  // from the ingredients and not from a full queue.
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000, 4).get());
  TKGameState* state = TKGameState::sharedGameState();
  controller->setShowShortagePopUp(true);
  // A cake needs two feed and there is one, which is enough to show that a partial stock isn't
  // spent while the popup is open.
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  queueProduct(maker, kCake);
  EXPECT_EQ(count(maker->getMakerOperations()), 0);
  EXPECT_FALSE(maker->isRunning());
  EXPECT_EQ(storage()->getCountForKey(kFeed), 1) << "nothing is spent";
  EXPECT_NE(app.findByTag(kPopUpTagResourceNeeded), nullptr);
  EXPECT_TRUE(state->isPostingDisabled()) << "until the popup answers";

  // The player got the missing feed: the cake is queued with both feed spent.
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  // The accepting answer completes the product that was waiting: the one feed from before and the
  // one just added are spent together, leaving 0. The icon isn't dropped on the maker again.
  maker->resourceNeededCallback(true, 0);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_TRUE(maker->isRunning());
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_FALSE(state->isPostingDisabled());

  // Refused: nothing more is queued, posting goes on.
  queueProduct(maker, kCake);
  // The stock is 0, so this second cake ran into the shortage as well. A refusal has to drop the
  // waiting cake and turn posting on again, or later changes would stay unsent.
  maker->resourceNeededCallback(false, 0);
  EXPECT_EQ(count(maker->getMakerOperations()), 1);
  EXPECT_FALSE(state->isPostingDisabled());

  // With the feed there the ingredients are taken at once.
  ASSERT_TRUE(storage()->addItem(kFeed, 2));
  queueProduct(maker, kCake);
  // One cake was queued after the accepted popup and this one makes two. No callback is needed,
  // since the full two feed are in store.
  EXPECT_EQ(count(maker->getMakerOperations()), 2);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_FALSE(state->isPostingDisabled());

  // No popup may open now (say, while an icon is dragged): nothing is queued and posting goes on.
  controller->setShowShortagePopUp(false);
  // The stock is empty again, but with the popup barred no answer will ever come. Posting must
  // therefore not be left disabled waiting for one.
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
  // The counts 3 and 4 are offered as stored, while 0 and 5 fall back to 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    KWRef<TKMaker> model = loaded(3, 0, kNow - 1000, c.stored);
    EXPECT_EQ(sprite(model.get())->getAvailableSlots(), c.offered);
    // The fallback belongs to the sprite. The model keeps the number it was loaded with, so the
    // correction isn't written back into the saved data.
    EXPECT_EQ(model->getAvailableSlots(), c.stored);
  }
}

TEST_F(MakerSpriteTest, ConstructionEndsOnTimeAndTheOpeningTapShowsTheBuilding) {
  // Made by the constructor and not from server data, as a freshly bought maker is. It begins in
  // state 1, under construction; state 2 is a finished site waiting for its tap, and state 3 an
  // open building.
  KWRef<TKMaker> model = KWMakeRef<TKMaker>("m1", makeGridPoint(6, 6), kMaker, kObjectTypeMaker);
  TKUIMaker* maker = sprite(model.get());
  EXPECT_EQ(maker->getState(), 1);
  EXPECT_EQ(maker->getAnimationNode(), nullptr);
  // Starts the countdown of a bought site. A loaded one gets its countdown through
  // populateSlotsFromServer instead.
  maker->underConstructionScheduler();
  // A construction due within the void boundary (30 minutes; 2 in publisher builds) is not notified.
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getNotificationsMap()->count(), 0);

  // One second before the end the site must still stand. The next step lands half a second after
  // it.
  app.advanceSeconds(kMakerConstructionTime - 1);
  EXPECT_EQ(maker->getState(), 1);
  app.advanceSeconds(1.5);
  EXPECT_EQ(maker->getState(), 2);
  ASSERT_NE(maker->getAnimationNode(), nullptr);
  // The building node exists from the end of construction, but stays hidden behind the site until
  // the opening tap.
  EXPECT_FALSE(maker->getAnimationNode()->isVisible());
  EXPECT_NE(maker->getContainer()->getChildByTag(kPopUpTagConstructionSite), nullptr);
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // The two tutorial steps are separate: 17 is done when construction ends, 19 when the building
  // is opened.
  EXPECT_TRUE(tutorial->isDone(17));
  EXPECT_FALSE(tutorial->isDone(19));

  maker->constructionComplete(false);
  EXPECT_TRUE(tutorial->isDone(19));
  EXPECT_EQ(maker->getState(), 3);
  EXPECT_TRUE(maker->isConstructionComplete());
  // The building opens with a growth from 0.68 to full size, which is over within the second that
  // follows.
  EXPECT_FLOAT_EQ(maker->getAnimationNode()->getScale(), 0.68f);
  app.advanceSeconds(1);
  EXPECT_TRUE(maker->getAnimationNode()->isVisible());
  EXPECT_FLOAT_EQ(maker->getAnimationNode()->getScale(), 1.0f);
  // The sprite passes its state on to the model, so that the opened building is what gets saved.
  EXPECT_EQ(model->getState(), 3);
}

TEST_F(MakerSpriteTest, AMakerLoadedUnderConstructionFinishesOnTime) {
  // Created 20 s ago, so the time left is the construction time less 20 s. The countdown must run
  // from the creation time and not from the load.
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
  // The speed-up moves the creation time back by the whole construction time. A later load then
  // works out for itself that the site is finished.
  EXPECT_EQ(building->getCreationTime(), kNow - kMakerConstructionTime);
  EXPECT_NE(site->getContainer()->getChildByTag(kPopUpTagConstructionSite), nullptr);
  // The shifted creation time must also be in the pending change set. If it weren't filed, the
  // server would keep the old time and the site would be unfinished after a reload.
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
  // The next product starts at the moment of the speed-up. Counting from the nominal end of the
  // first, 60 s from now, would make the player wait for time already skipped.
  EXPECT_EQ(maker->getStartTime(), kNow);
}

TEST_F(MakerSpriteTest, OutputIconsStandOnFivePlacesWithTheNextOneInFront) {
  using Icon = std::tuple<float, float, float>;  // x, y, scale
  // Places 1 and 2 form the back row, 3 and 4 the middle, and 5 the front. The next output shares
  // place 5 but is larger, 0.65 against 0.55.
  const Icon p1{-60, 110, 0.55f}, p2{60, 110, 0.55f}, p3{-40, 80, 0.55f}, p4{40, 80, 0.55f}, p5{0, 60, 0.55f};
  const Icon next{0, 60, 0.65f};
  // Up to five outputs, index i goes on place 5 - i, and higher indices are drawn first. With
  // three outputs, index 2 is on place 3, index 1 on place 4 and index 0 in front.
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
    // All cases use the same maker id, so the outputs of the case before must go before new ones
    // are added.
    outputs()->deleteMakerOutputs("m1");
    for (int i = 0; i < c.outputs; ++i) outputs()->addOutput(record(("o" + std::to_string(i)).c_str(), i + 1).get(), false);
    TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
    std::vector<Icon> drawn;
    engine::Array* children = maker->getOutputsNode()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* icon = dynamic_cast<engine::Sprite*>(children->objectAtIndex(i));
      // The cast leaves out the glow, which is a plain node and not a sprite. The expected lists
      // therefore hold icons alone.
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
  // The output with the lowest place in the list goes first, so order id 2 is left.
  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), std::vector<int>{2});
  app.advanceSeconds(3);  // the bread's fly-in lands

  // With the bread already in, 19 eggs bring the barn to 20 items and leave no room for the second
  // bread.
  ASSERT_TRUE(storage()->addItem(kEgg, 19));
  EXPECT_FALSE(maker->collectOutput());
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
  // A refused collection must lose nothing: the output stays with the maker for a later tap, and
  // posting isn't left switched off.
  EXPECT_EQ(orderIds(maker->getMakerOutPuts()), std::vector<int>{2});
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(MakerSpriteTest, TheNextOutputToCollectGlowsBehindItsIcon) {
  for (int i = 0; i < 3; ++i) outputs()->addOutput(record(("o" + std::to_string(i)).c_str(), i + 1).get(), false);
  TKUIMaker* maker = sprite(loaded(3, 0, kNow - 1000).get());
  engine::Array* children = maker->getOutputsNode()->getChildren();
  ASSERT_NE(children, nullptr);
  // Three icons and one glow. The order is two waiting icons, the glow at index 2, then the next
  // output at index 3, so the glow is drawn directly beneath it.
  ASSERT_EQ(children->count(), 4u);
  auto* glow = static_cast<engine::Node*>(children->objectAtIndex(2));
  auto* next = dynamic_cast<engine::Sprite*>(children->objectAtIndex(3));
  ASSERT_NE(next, nullptr);
  EXPECT_FLOAT_EQ(next->getScale(), 0.65f);
  EXPECT_EQ(glow->getPosition(), next->getPosition());
  // The glow is a node wrapped around a single sprite, so its picture is found one level down.
  ASSERT_EQ(glow->getChildrenCount(), 1u);
  auto* picture = dynamic_cast<engine::Sprite*>(static_cast<engine::Node*>(glow->getChildren()->objectAtIndex(0)));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(testsupport::pictureFileOf(picture), "output_glow.png");
  EXPECT_FALSE(engine::Sprite::isPlaceholderTexture(picture->getTexture())) << "the glow's picture is in the art";
}

// ---- makers off view until first shown ----

// Makers out of the view at the load make their nodes when a frame first shows them; their phases,
// queues, timers and outputs run without them.
class MakerFirstShowTest : public MakerSpriteTest {
 protected:
  void SetUp() override {
    MakerSpriteTest::SetUp();
    // A failed assertion in the base set-up returns from that function alone. Without this check
    // the code below would go on with a farm layer that may not exist.
    if (HasFatalFailure()) return;
    window = engine::Director::getInstance()->getWinSize();
    start = farmLayer->getPosition();
    // A bare layout with the three timelines a maker plays is written to the maker's resource
    // folder, so that sequenceOf has names to report. It must be there before the first building
    // node is made.
    const std::string folder = TKUtil::getResourceFolderPath(kMaker, 2);
    std::filesystem::create_directories(folder);
    testsupport::LayoutBuilder("Node").timeline("Idle", 1).timeline("Running", 1).timeline("Tap", 0.3f).write(folder, "1.ccbi");
  }

  engine::Point onScreen() const { return engine::Point(window.width / 2, window.height / 2); }
  // One window width left of the left edge and at the same height as onScreen, so bringing it in
  // is a purely horizontal scroll of one and a half window widths.
  engine::Point offScreen() const { return engine::Point(-window.width, window.height / 2); }
  // Scrolls the farm so that what stood off screen stands in the middle.
  void scrollHiddenIntoView() { farmLayer->setPosition(start + (onScreen() - offScreen())); }

  // A maker standing at the world point of the farm's opening view; built at once as before
  // (its nodes made in the constructor) or left to its first show.
  TKUIMaker* standing(TKMaker* model, const engine::Point& world, bool builtAtOnce) {
    TKUIMaker* maker = sprite(model);
    // The conversion uses the farm layer's position at this moment. A maker must be placed before
    // the farm is scrolled, or it will stand somewhere else.
    maker->setPosition(farmLayer->convertToNodeSpace(world));
    // Asking for the container makes the nodes as a side effect. That is why tests of hidden
    // makers check hasBuiltVisual before they call getContainer or drawn.
    if (builtAtOnce) maker->getContainer();
    return maker;
  }
  // A twin pair of the same maker: one built in view at once, one off view.
  std::pair<TKUIMaker*, TKUIMaker*> twins(int state, int32_t startedAt, int32_t createdAt) {
    // The twins need different ids because queues and outputs are looked up by maker id.
    // Orientation 1 makes both face the other way, so a facing forgotten in the late build shows
    // up as a difference.
    TKUIMaker* shown = standing(loaded(state, startedAt, createdAt, 2, "m1", 1).get(), onScreen(), true);
    TKUIMaker* hidden = standing(loaded(state, startedAt, createdAt, 2, "m2", 1).get(), offScreen(), false);
    return {shown, hidden};
  }
  // Both twins get the same order ids and products, while the client ids differ by their prefix,
  // such as m1o0 and m2o0. Call it before the sprites are made.
  static void addOutputs(int n) {
    for (const char* maker : {"m1", "m2"}) {
      for (int i = 0; i < n; ++i) {
        outputs()->addOutput(record((std::string(maker) + "o" + std::to_string(i)).c_str(), i + 1, kBread, maker).get(), false);
      }
    }
  }
  static void addQueue(int n) {
    for (const char* maker : {"m1", "m2"}) {
      for (int i = 0; i < n; ++i) {
        queue()->addSlotOperation(record((std::string(maker) + "q" + std::to_string(i)).c_str(), i + 1, kBread, maker).get(), false);
      }
    }
  }
  // What a tap does is decided while the controller gathers operations for the selected maker: it
  // opens a finished site, collects an output or plays the tap animation. The selection is cleared
  // afterwards so that it can't outlive the maker.
  void tap(TKUIMaker* maker) {
    controller->setSelectedObject(maker);
    KWRef<TKMakerOperationController> operations = KWMakeRef<TKMakerOperationController>();
    operations->getOperationItems(false);
    controller->setSelectedObject(nullptr);
  }

  // A node without an animation manager and one with nothing running both read as none, so a
  // hidden building can be described too.
  static std::string sequenceOf(TKLayoutAnimationNode* node) {
    engine::LayoutAnimationManager* manager = node->getAnimationManager();
    const char* name = manager ? manager->getRunningSequenceName() : nullptr;
    return name ? name : "none";
  }
  // What the maker draws, in words: its facing, then each node of its container.
  static std::string drawn(TKUIMaker* maker) {
    // Twins are compared as text, which shows a mismatch readably. Calling this builds the nodes
    // of a maker not yet shown, so it must come after any check that they are absent.
    std::ostringstream out;
    engine::Sprite* container = maker->getContainer();
    out << "facing " << container->getScaleX();
    engine::Array* children = container->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      auto* child = static_cast<engine::Node*>(children->objectAtIndex(i));
      if (auto* building = dynamic_cast<TKMakerCCB*>(child)) {
        out << " | building " << (building->isVisible() ? "shown" : "hidden") << " at " << building->getScale()
            << " playing " << sequenceOf(building);
        // The icons are listed with the building. Each entry gives position and scale, for example
        // icon <missing art>@40,80x0.55, and what isn't a sprite is named as the glow.
        engine::Node* icons = maker->getOutputsNode();
        engine::Array* list = icons ? icons->getChildren() : nullptr;
        for (unsigned j = 0; list && j < list->count(); ++j) {
          auto* icon = static_cast<engine::Node*>(list->objectAtIndex(j));
          auto* sprite = dynamic_cast<engine::Sprite*>(icon);
          out << (sprite ? " icon " + testsupport::pictureFileOf(sprite) : std::string(" glow")) << "@"
              << icon->getPositionX() << "," << icon->getPositionY() << "x" << icon->getScale();
        }
      } else if (auto* site = dynamic_cast<TKPreConstruction*>(child)) {
        out << " | finished site " << sequenceOf(site) << " tag " << site->getTag();
      } else {
        // A site still under construction has no class of its own to cast to. It is recognised as
        // the remaining case and told by the picture in its first child.
        auto* picture = child->getChildrenCount() ? dynamic_cast<engine::Sprite*>(
                                                        static_cast<engine::Node*>(child->getChildren()->objectAtIndex(0)))
                                                  : nullptr;
        out << " | site " << (picture ? testsupport::pictureFileOf(picture) : "empty");
      }
    }
    return out.str();
  }

  engine::Size window;
  // The farm layer's position before any scrolling, to which scrollHiddenIntoView adds its shift
  // and to which each case returns.
  engine::Point start;
};

TEST_F(MakerFirstShowTest, MakersScrolledIntoViewShowWhatTheOnesBuiltInViewShow) {
  // The text in shows guards against twins that agree on something wrong, such as drawing nothing.
  // With two outputs, for instance, one icon is on place 4 at 40,80 and the glow follows before
  // the next one.
  const struct {
    const char* why;
    int state;
    int32_t startedAt, createdAt;
    int outputs, queued;
    const char* shows;  // a part of what both draw
  } cases[] = {
      {"an idle maker with outputs", 3, 0, kNow - 1000, 2, 0, "playing Idle icon <missing art>@40,80x0.55 glow"},
      {"a maker at work", 3, kNow - 10, kNow - 1000, 1, 1, "playing Running glow"},
      {"a finished site waiting for its tap", 2, 0, kNow - 1000, 0, 0, "building hidden at 1 playing none | finished site Idle"},
      {"a site under construction", 1, 0, kNow - 20, 0, 0, "| site Makers_Construction State.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The previous case left the farm scrolled, which would put the new hidden twin at the wrong
    // place.
    farmLayer->setPosition(start);
    addOutputs(c.outputs);
    addQueue(c.queued);
    auto [shown, hidden] = twins(c.state, c.startedAt, c.createdAt);
    shown->populateSlotsFromServer();
    hidden->populateSlotsFromServer();
    EXPECT_EQ(hidden->isRunning(), shown->isRunning());
    EXPECT_EQ(hidden->isConstructionComplete(), shown->isConstructionComplete());
    // One frame is drawn with the hidden twin out of view, and it must not make nodes for it.
    app.step();
    EXPECT_FALSE(hidden->hasBuiltVisual());
    scrollHiddenIntoView();
    app.step();
    // This has to stand before the comparison, because drawn would build the nodes by itself and
    // hide a maker the frame had missed.
    ASSERT_TRUE(hidden->hasBuiltVisual());
    EXPECT_EQ(drawn(hidden), drawn(shown));
    EXPECT_NE(drawn(shown).find(c.shows), std::string::npos) << drawn(shown);
    // Finding the text at position 0 means that the description begins with it.
    EXPECT_EQ(drawn(shown).rfind("facing -1", 0), 0u) << "both face as their models";
    // The farm layer holds its children as well, so clearing the vector alone would leave the old
    // twins standing and drawn in the next case.
    for (auto& maker : sprites) maker->removeFromParentAndCleanup(true);
    sprites.clear();
    for (const char* maker : {"m1", "m2"}) {
      outputs()->deleteMakerOutputs(maker);
      queue()->deleteMakerOperations(maker);
    }
  }
}

TEST_F(MakerFirstShowTest, AMakerThatChangedWhileOffViewShowsItsStateOfNow) {
  // At work when loaded, its product finishes off view; a bought site finishes its construction.
  addQueue(1);
  auto [working, away] = twins(3, kNow, kNow - 1000);
  working->populateSlotsFromServer();
  away->populateSlotsFromServer();
  TKUIMaker* site = standing(KWMakeRef<TKMaker>("m3", makeGridPoint(9, 9), kMaker, kObjectTypeMaker).get(), offScreen(), false);
  site->underConstructionScheduler();
  // The longer of the two times plus half a second lets both the product and the construction
  // finish while neither maker has nodes.
  app.advanceSeconds(std::max(kBreadTime, kMakerConstructionTime) + 0.5);
  EXPECT_EQ(count(away->getMakerOutPuts()), 1);
  EXPECT_FALSE(away->isRunning());
  EXPECT_EQ(site->getState(), 2);
  EXPECT_FALSE(away->hasBuiltVisual());
  EXPECT_FALSE(site->hasBuiltVisual());

  scrollHiddenIntoView();
  app.step();
  // The twin in view changed its nodes live, while the other builds them now from its state. Both
  // ways must end in the same picture.
  EXPECT_EQ(drawn(away), drawn(working));
  EXPECT_NE(drawn(away).find("playing Idle glow@0,60x1 icon <missing art>@0,60x0.65"), std::string::npos) << drawn(away);
  EXPECT_NE(drawn(site).find("building hidden at 1 playing none | finished site Idle"), std::string::npos) << drawn(site);
}

TEST_F(MakerFirstShowTest, TapsCollectionSpeedUpsAndConstructionReachAnOffViewMaker) {
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // A bought site: the speed-up finishes the construction, the opening tap opens the building.
  KWRef<TKMaker> bought = KWMakeRef<TKMaker>("m3", makeGridPoint(9, 9), kMaker, kObjectTypeMaker);
  TKUIMaker* site = standing(bought.get(), offScreen(), false);
  // The countdown has to be running before the speed-up can finish it.
  site->underConstructionScheduler();
  site->speedUpCurrentProcess();
  EXPECT_EQ(site->getState(), 2);
  EXPECT_EQ(bought->getCreationTime(), kNow - kMakerConstructionTime);
  EXPECT_TRUE(tutorial->isDone(17));
  tap(site);
  EXPECT_EQ(site->getState(), 3);
  EXPECT_TRUE(site->isConstructionComplete());
  EXPECT_TRUE(tutorial->isDone(19));
  // A second is enough for the opening growth of a visible building. Here nothing is drawn, so
  // even then no nodes may appear.
  app.advanceSeconds(1);
  EXPECT_FALSE(site->hasBuiltVisual()) << "nothing needed its nodes";

  // An idle maker: each tap collects one output; with none left the tap plays on its node.
  addOutputs(2);
  TKUIMaker* idle = standing(loaded(3, 0, kNow - 1000, 2, "m2").get(), offScreen(), false);
  idle->populateSlotsFromServer();
  tap(idle);
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
  EXPECT_EQ(count(idle->getMakerOutPuts()), 1);
  EXPECT_FALSE(idle->hasBuiltVisual());
  tap(idle);
  EXPECT_EQ(count(idle->getMakerOutPuts()), 0);
  // Both outputs are collected, so this third tap has nothing to take and plays an animation. That
  // needs a node, and the maker builds it although it is still off view.
  tap(idle);
  ASSERT_TRUE(idle->hasBuiltVisual());
  EXPECT_EQ(sequenceOf(idle->getAnimationNode()), "Tap");
  EXPECT_EQ(idle->getOutputsNode()->getChildrenCount(), 0u);

  // A maker at work: the speed-up ends the step now and starts the next.
  TKUIMaker* working = standing(loaded(3, 0, kNow - 1000, 2, "m4").get(), offScreen(), false);
  queueProduct(working);
  queueProduct(working);
  working->speedUpCurrentProcess();
  EXPECT_EQ(count(working->getMakerOutPuts()), 1);
  EXPECT_EQ(count(working->getMakerOperations()), 1);
  EXPECT_TRUE(working->isRunning());
  EXPECT_FALSE(working->hasBuiltVisual());

  scrollHiddenIntoView();
  app.step();
  // Opened out of view, the building appears at full size and idle. The growth from 0.68 isn't
  // made up for on its first show.
  EXPECT_NE(drawn(site).find("| building shown at 1 playing Idle"), std::string::npos) << drawn(site);
  EXPECT_NE(drawn(working).find("playing Running glow@0,60x1 icon <missing art>@0,60x0.65"), std::string::npos)
      << drawn(working);
}

}  // namespace
}  // namespace farmobjects
