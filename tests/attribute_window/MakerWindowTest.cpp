// The maker's content: a tap collects a finished product and opens nothing, a refresh collects
// nothing, the construction timer ends in the waiting state and the next tap completes it, the
// production timer of the head product, and the output panel over the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeWindowFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/UI/Operations/TKMakerOperationController.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/UI/Operations/TKOperationController.h"
#include "Classes/UI/AttributeWindow/TKOutputSprite.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace attributewindow {
namespace {

// The key is made of store, category and row id: writeBread puts the product into store 3,
// category 1, with _id 1.
constexpr const char* kBread = "3_1_1";
// Both the catalogue row and the expectations use this constant, so the edge cases of the timer
// move with it.
constexpr int kBreadTime = 60;

// Makers get their content in two steps: records go into the game state's queue or output manager,
// then populateSlotsFromServer() brings them to the maker. A record added without the second step
// is not yet something a test can count on the sprite.
class MakerWindowTest : public AttributeWindowTest {
 protected:
  void SetUp() override {
    AttributeWindowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before anything is written into a folder that may not exist.
    if (HasFatalFailure()) return;
    writeBread();
  }
  void TearDown() override {
    // Releases the sprites while the base fixture's farm layer, to which they were added, is still
    // set up.
    makers.clear();
    AttributeWindowTest::TearDown();
  }

  static TKMakerOperationManager* queue() { return TKGameState::sharedGameState()->getMakerOperationManager(); }
  static TKMakerOutputManager* outputs() { return TKGameState::sharedGameState()->getMakerOutputManager(); }
  // A null list counts as 0, so a test need not care whether an empty maker returns no list or an
  // empty one.
  static int count(KWArray* list) { return list ? list->count() : 0; }

  // A built maker (state 3) whose head product started at startedAt, with the slots.
  TKUIMaker* builtMaker(int32_t startedAt, const std::string& cid = "m1", int slots = 4) {
    KWRef<TKMaker> model = KWMakeRef<TKMaker>();
    KWRef<KWMap> map = farmobjects::mapFromJson(
        "{\"cid\":\"" + cid + "\",\"meta_id\":\"" + std::string(farmobjects::kMaker) +
        "\",\"pos_x\":6,\"pos_y\":6,\"state\":3,\"started_at\":" + std::to_string(startedAt) +
        ",\"created_at\":" + std::to_string(serverNow() - 1000) +
        ",\"available_slots\":" + std::to_string(slots) + "}");
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a pointer.
    EXPECT_TRUE(model->populate(map.get()));
    return sprite(model.get());
  }
  // A maker bought createdAgo seconds ago and still under construction (state 1).
  TKUIMaker* newMaker(int32_t createdAgo) {
    KWRef<TKMaker> model = KWMakeRef<TKMaker>("m1", makeGridPoint(6, 6), farmobjects::kMaker, kObjectTypeMaker);
    TKUIMaker* maker = sprite(model.get());
    // The creation time is set back on the finished sprite, since this model is built by its
    // constructor and not populated from a map.
    maker->setCreationTime(serverNow() - createdAgo);
    return maker;
  }
  // The same kind of record serves as a queued operation and as a finished output; the manager it
  // is added to makes the difference. The order argument becomes order_id, so tests number their
  // records from 1.
  static KWRef<TKMakerOperationModel> record(const std::string& cid, int order, const std::string& maker = "m1") {
    KWRef<TKMakerOperationModel> r = KWMakeRef<TKMakerOperationModel>();
    KWRef<KWMap> map = farmobjects::mapFromJson("{\"cid\":\"" + cid + "\",\"maker_id\":\"" + maker +
                                                "\",\"meta_id\":\"" + kBread +
                                                "\",\"order_id\":" + std::to_string(order) + "}");
    r->populate(map.get());
    return r;
  }
  // Stands for a tap when refresh is false and for a redraw when it is true. Each call makes a new
  // operation controller, so nothing can carry over from the call before except what the maker
  // itself keeps.
  KWMap* itemsFor(TKUIMaker* maker, bool refresh) {
    controller->setSelectedObject(maker);
    // The controller stays in a member because the returned map is a plain pointer, which must not
    // depend on a controller that died with this call. The next call replaces it, so use a map
    // before asking for another.
    held = KWMakeRef<TKMakerOperationController>();
    return held->getOperationItems(refresh);
  }
  static KWMap* timerOf(KWMap* items) { return items ? asKWMap(items->getValueForKey("Timer")) : nullptr; }

  std::vector<engine::RefPtr<TKUIMaker>> makers;
  KWRef<TKMakerOperationController> held;

 private:
  // The fixture keeps the sprite and not the model: the caller's reference to the model ends when
  // the caller returns.
  TKUIMaker* sprite(TKMaker* model) {
    makers.push_back(engine::RefPtr<TKUIMaker>::adopt(new TKUIMaker(model, engine::Point(200, 200))));
    farmLayer->addChild(makers.back().get());
    return makers.back().get();
  }
  void writeBread() {
    const std::string path = m_folder + "3.sqlite";
    // An earlier 3.sqlite would clash with the tables created below. The result is ignored, as a
    // file that is not there is fine too.
    std::remove(path.c_str());
    {
      // The builder is gone at the end of the block, before the store is read from the same path.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      // One run takes kBreadTime seconds and yields one loaf. The 6 in '1,6' is the price that the
      // head product's timer reports as SpeedUp_Cost.
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, processing_time, output_count, speedup_cost) "
            "VALUES (1, 'bread', 1, " + std::to_string(kBreadTime) + ", 1, '1,6')");
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
};

TEST_F(MakerWindowTest, EachTapCollectsOneFinishedProductAndOpensNothing) {
  TKUIMaker* maker = builtMaker(serverNow() - 500);
  // The records go straight to the outputs and nothing is queued, so a tap finds finished products
  // only.
  for (int i = 1; i <= 2; ++i) outputs()->addOutput(record("o" + std::to_string(i), i).get(), false);
  maker->populateSlotsFromServer();
  ASSERT_EQ(count(maker->getMakerOutPuts()), 2);
  // A refresh collects nothing.
  itemsFor(maker, true);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 2);
  // A null result means that this tap has nothing to show: it was spent on collecting. The count
  // then falls by one and not to zero, which proves that a single tap does not empty the maker.
  EXPECT_EQ(itemsFor(maker, false), nullptr);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 1);
  EXPECT_EQ(itemsFor(maker, false), nullptr);
  EXPECT_EQ(count(maker->getMakerOutPuts()), 0);
  // Two taps at an output count of 1 put two loaves into the storage, so the refresh added none.
  EXPECT_EQ(storage()->getCountForKey(kBread), 2);
}

TEST_F(MakerWindowTest, ConstructionTimerEndsInTheWaitingStateAndTheNextTapCompletesIt) {
  TKUIMaker* maker = newMaker(10);
  KWMap* timer = timerOf(itemsFor(maker, false));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getStringValueForKey("Id", ""), farmobjects::kMaker);
  // The total is the whole construction time, not the part left after the 10 s that have already
  // passed.
  EXPECT_EQ(timer->getIntValueForKey("Total_Time", 0), farmobjects::kMakerConstructionTime);
  EXPECT_EQ(timer->getStringValueForKey("Status_Text", ""), "FINISH_NOW");

  // The maker was already 10 s old, so a full construction time more puts the clock 10 s past the
  // end.
  app.advanceSeconds(farmobjects::kMakerConstructionTime);
  maker->setState(1);  // as if the sprite's own timer had not fired yet
  // The first tap after the end only moves the maker from state 1 to 2. Completing it takes a tap
  // that already finds it in state 2, hence the separate checks below.
  EXPECT_EQ(itemsFor(maker, false), nullptr);
  EXPECT_EQ(maker->getState(), 2);
  // A refresh leaves it waiting for the tap.
  EXPECT_EQ(itemsFor(maker, true), nullptr);
  EXPECT_EQ(maker->getState(), 2);
  EXPECT_EQ(itemsFor(maker, false), nullptr);
  EXPECT_EQ(maker->getState(), 3);
  EXPECT_TRUE(maker->isConstructionComplete());
}

TEST_F(MakerWindowTest, HeadProductShowsItsTimerUntilItsLastSecond) {
  struct Case {
    int32_t startedAgo;
    bool timer;
  };
  // With 60 s of baking the cases start 10, 58 and 59 s ago. At 58 two seconds are left and the
  // timer still shows; at 59 only one is left and the product counts as done.
  for (const Case& c : {Case{10, true}, Case{kBreadTime - 2, true}, Case{kBreadTime - 1, false}}) {
    SCOPED_TRACE(c.startedAgo);
    // The queue manager is not emptied between cases, so each case uses its own maker id (m10,
    // m58, m59) to keep the earlier records out.
    const std::string id = "m" + std::to_string(c.startedAgo);
    TKUIMaker* maker = builtMaker(serverNow() - c.startedAgo, id);
    queue()->addSlotOperation(record(id + "q1", 1, id).get(), false);
    queue()->addSlotOperation(record(id + "q2", 2, id).get(), false);
    maker->populateSlotsFromServer();
    // Both products must still be queued at this point. Only then can the drop to one in the last
    // case be put down to the call that follows.
    ASSERT_EQ(count(maker->getMakerOperations()), 2);
    // Asked as a refresh, since a tap would collect the loaf that the last case expects to find
    // among the outputs.
    KWMap* timer = timerOf(itemsFor(maker, true));
    EXPECT_EQ(timer != nullptr, c.timer);
    if (timer) {
      EXPECT_EQ(timer->getStringValueForKey("Id", ""), kBread);
      EXPECT_EQ(timer->getIntValueForKey("Total_Time", 0), kBreadTime);
      EXPECT_EQ(timer->getIntValueForKey("SpeedUp_Cost", 0), 6);
    } else {
      // Told to move on: the head product is done and the next one runs.
      EXPECT_EQ(count(maker->getMakerOperations()), 1);
      EXPECT_EQ(count(maker->getMakerOutPuts()), 1);
    }
  }
}

TEST_F(MakerWindowTest, OutputPanelShowsTheQueueAndWaitingMarks) {
  TKUIMaker* maker = builtMaker(serverNow() - 10);
  // Three products for four slots: one runs, two wait and one slot stays free.
  for (int i = 1; i <= 3; ++i) queue()->addSlotOperation(record("q" + std::to_string(i), i).get(), false);
  maker->populateSlotsFromServer();
  ASSERT_EQ(count(maker->getMakerOperations()), 3);
  TKAttributeWindow* window = open(maker);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->makerNameLabel->isVisible());
  ASSERT_EQ(window->getOutputSprites()->count(), 4u);
  std::vector<std::string> shown;
  for (unsigned i = 0; i < 4; ++i) {
    shown.push_back(static_cast<TKOutputSprite*>(window->getOutputSprites()->objectAtIndex(i))->getItemKey());
  }
  // The window shows one sprite per available slot, so the free fourth slot is present with an
  // empty key.
  EXPECT_EQ(shown, (std::vector<std::string>{kBread, kBread, kBread, ""}));
  // The running head product has the timer and carries no mark. The two marks belong to the
  // products behind it, and the third stays hidden because nothing is queued in the fourth slot.
  EXPECT_TRUE(window->outputWaitingLabel1->isVisible());
  EXPECT_TRUE(window->outputWaitingLabel2->isVisible());
  EXPECT_FALSE(window->outputWaitingLabel3->isVisible());
  EXPECT_TRUE(window->speedUpTimerBg->isVisible());
  EXPECT_STREQ(window->speedUpButtonTextLabel->getString(), "FINISH_NOW");
}

TEST_F(MakerWindowTest, AProductQueuedWhileTheWindowIsOpenShowsInItAtOnce) {
  TKUIMaker* maker = builtMaker(0);
  TKAttributeWindow* window = open(maker);
  ASSERT_NE(window, nullptr);
  // Takes the window as an argument because the test looks at two of them, before and after
  // queueing. The text for a missing slot can never equal a product key.
  auto firstShown = [](TKAttributeWindow* shown) {
    auto* slot = shown->getOutputSprites()->count() > 0
                     ? static_cast<TKOutputSprite*>(shown->getOutputSprites()->objectAtIndex(0))
                     : nullptr;
    return slot ? slot->getItemKey() : std::string("(no slot)");
  };
  // Without this check the last expectation could pass on something the slot showed from the
  // start.
  ASSERT_NE(firstShown(window), kBread);
  engine::RefPtr<TKOperation> icon = engine::RefPtr<TKOperation>::adopt(new TKOperation());
  icon->setKey(kBread);
  // The icon carries nothing but its key, so the key alone tells the maker what to produce.
  maker->handleInputOperation(icon.get());
  ASSERT_EQ(count(maker->getMakerOperations()), 1);
  // Fetched again from the controller, as the update may have replaced the window and left the old
  // pointer stale.
  window = controller->getAttributeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(firstShown(window), kBread);
}

TEST_F(MakerWindowTest, BuyingASlotPaysTheNextSlotsPriceOrClosesTheWindow) {
  // The catalogue prices the third slot at 5 gems and the fourth at 9 coins. A product runs, so
  // the maker has content.
  TKUIMaker* maker = builtMaker(serverNow() - 10, "m1", 2);
  queue()->addSlotOperation(record("q1", 1).get(), false);
  maker->populateSlotsFromServer();
  TKAttributeWindow* window = open(maker);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(window->outputSlotBuyPriceLabel->getString(), "5");
  EXPECT_EQ(window->getBuySlotCurrency(), 1);
  // 7 gems less the price of 5 leave 2, so the purchase succeeds and the window moves on to the
  // next price in the other currency.
  user()->setBucks(7);
  window->outputSlotBuyPressed(nullptr);
  EXPECT_EQ(user()->getBucks(), 2);
  EXPECT_EQ(maker->getAvailableSlots(), 3);
  // The same window object stays open after a purchase; it is updated in place with the new price
  // and a third slot.
  EXPECT_EQ(controller->getAttributeWindow(), window);
  EXPECT_STREQ(window->outputSlotBuyPriceLabel->getString(), "9");
  EXPECT_EQ(window->getBuySlotCurrency(), 2);
  ASSERT_EQ(window->getOutputSprites()->count(), 3u);

  // 3 coins do not cover the price of 9. The refusal has to leave both the coins and the slots as
  // they were.
  user()->setCoins(3);
  window->outputSlotBuyPressed(nullptr);
  EXPECT_EQ(maker->getAvailableSlots(), 3);
  EXPECT_EQ(user()->getCoins(), 3);
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  // The refused purchase must not leave posting switched off for whatever the game does next.
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
  // The pop-up manager belongs to the shared game state, so it is emptied before the test ends.
  TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
}

TEST_F(MakerWindowTest, PressingAFilledSlotShowsItsItemWhileTheFingerRests) {
  TKUIMaker* maker = builtMaker(serverNow() - 10);
  for (int i = 1; i <= 2; ++i) queue()->addSlotOperation(record("q" + std::to_string(i), i).get(), false);
  maker->populateSlotsFromServer();
  TKAttributeWindow* window = open(maker);
  ASSERT_NE(window, nullptr);
  // Gives the window time to settle, so that the point worked out below is still where the slot is
  // when the press arrives.
  app.advanceSeconds(0.5);
  auto* slot = static_cast<TKOutputSprite*>(window->getOutputSprites()->objectAtIndex(1));
  ASSERT_EQ(slot->getItemKey(), kBread);
  // The slot's position is relative to the window, while app.press takes a point on the screen.
  const engine::Point at = window->convertToWorldSpace(slot->getPosition());
  TKControlLayer* hud = controller->getControlLayer();
  // The box must be absent beforehand, or finding one after the press would say nothing about the
  // press.
  ASSERT_EQ(hud->getInformationBox(), nullptr);
  app.press(at);
  // The window counts the touch as swallowed while the finger is down and lets go of it on
  // release. A count that stayed at 1 would mean a touch never ended.
  EXPECT_EQ(window->getSwallowedTouchCount(), 1);
  EXPECT_NE(hud->getInformationBox(), nullptr);
  app.release(at);
  EXPECT_EQ(window->getSwallowedTouchCount(), 0);
  EXPECT_EQ(controller->getAttributeWindow(), window);
}

}  // namespace
}  // namespace attributewindow
