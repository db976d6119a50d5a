// Gift boxes on the farm on the manual clock: three purchases and the two spots, a spot taken by
// another object, delivered boxes shown at farm load, opening (gems, content, change set, the
// picture, a tap through the farm), collecting with the next touch anywhere, a box whose gift
// left the catalogue, and contents that are inventory items or unreadable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "GiftsFixture.h"
#include "platform/engine/Scene.h"
#include "platform/os/os.h"

namespace giftstest {
namespace {

using Lines = std::vector<std::string>;

// Drives gift boxes through the real gift manager, farm grid and main controller, then checks the
// result from three sides: the manager's list, the pending change set and the sprites standing on
// the grid. Boxes enter by a purchase or a simulated farm load, a walk is run to its end frame by
// frame, and a box is opened by one tap and collected by another. That order matters: opening
// takes a box out of the list, but its sprite holds the cell until the collecting touch, and only
// then can a waiting box be given that spot.
class GiftDeliveryTest : public GiftsTest {
 protected:
  // The last point of the walking postman's coming path.
  static GridPoint postmanStop() {
    KWArray* path = gifts()->getPostMan() ? gifts()->getPostMan()->getComingPathPoints() : nullptr;
    // The waiting cell -99,-99 also stands for no postman or an empty path, so a comparison with a
    // real cell fails with a readable value and the index never becomes -1.
    if (!path || path->count() == 0) return kWaiting;
    auto* last = static_cast<TKVGPathPoints*>(path->getValueAtIndex(path->count() - 1));
    return {last->getX(), last->getY()};
  }
  // Opens the delivered box on the cell as a tap on its sprite does.
  void tapBoxAt(GridPoint cell) {
    TKUIGiftBox* sprite = spriteAt(cell);
    // A fatal assertion returns from this helper only; the calling test still runs its own checks
    // afterwards.
    ASSERT_NE(sprite, nullptr);
    sprite->handleTouch();
  }
  // Keeps the order of a farm load: the list must be filled before placing, because placing shows
  // the boxes that have a cell and may send the postman out with one that has none.
  void loadDelivered(const char* json) {
    ASSERT_TRUE(gifts()->loadFromServer(arrayOf(json).get()));
    gifts()->placeAlreadyRecievedGiftBoxes();
  }
};

TEST_F(GiftDeliveryTest, ThreePurchasesFillTheTwoSpotsOneWalkAtATime) {
  buy(kAlways);
  buy(kSpring);
  buy(kAlways);
  // The walk under way has already reserved 18,16 for box 1, although no sprite stands there yet;
  // the later purchases keep the waiting cell.
  EXPECT_EQ(boxes(), (Lines{"1 2_9_1 18,16", "2 2_9_2 -99,-99", "3 2_9_1 -99,-99"}));
  EXPECT_EQ(recorded(false), (Lines{"1 18,16", "2 -99,-99", "3 -99,-99"}));
  EXPECT_EQ(postmanStop(), (GridPoint{17, 16})) << "he ends one cell left of the box";
  EXPECT_EQ(spriteAt(kFirst), nullptr) << "the box shows once the package is down";

  deliverOne();
  EXPECT_NE(spriteAt(kFirst), nullptr);
  EXPECT_EQ(boxes()[1], "2 2_9_2 19,16") << "the second box goes out when the first walk ended";
  // The stop is one cell left of the new box: 19 - 1 = 18.
  EXPECT_EQ(postmanStop(), (GridPoint{18, 16}));

  deliverOne();
  EXPECT_NE(spriteAt(kSecond), nullptr);
  EXPECT_EQ(boxes()[2], "3 2_9_1 -99,-99") << "no spot is free";
  EXPECT_FALSE(gifts()->isPostManBusy());
  EXPECT_EQ(gifts()->getPostMan(), nullptr) << "the walker goes when no spot is free";

  tapBoxAt(kFirst);
  app.tap(engine::Point(5, 5));
  EXPECT_EQ(spriteAt(kFirst), nullptr);
  // Opening box 1 took it out of the list, so index 1 now holds box 3, which was at index 2
  // before.
  EXPECT_EQ(boxes()[1], "3 2_9_1 18,16") << "the collected box's spot is the next one's";
  EXPECT_TRUE(gifts()->isPostManBusy());
}

TEST_F(GiftDeliveryTest, AnObjectOnTheFirstSpotSendsEveryBoxToTheSecond) {
  // The blocking sprite's model is not in the manager's list, so this test shows that a spot
  // counts as taken by what stands on the grid.
  ASSERT_NE(occupy(kFirst), nullptr);
  buy(kAlways);
  buy(kAlways);
  EXPECT_EQ(postmanStop(), (GridPoint{18, 16}));
  deliverOne();
  EXPECT_EQ(boxes(), (Lines{"1 2_9_1 19,16", "2 2_9_1 -99,-99"}));

  tapBoxAt(kSecond);
  app.tap(engine::Point(5, 5));
  EXPECT_EQ(boxes(), (Lines{"2 2_9_1 19,16"}));
  // The helper asserts a busy postman first, so this also proves that the collecting tap started a
  // new walk.
  deliverOne();
  EXPECT_NE(spriteAt(kSecond), nullptr);
}

TEST_F(GiftDeliveryTest, APurchaseWhileThePostmanWalksWaitsForHisLeaving) {
  buy(kAlways);
  TKPostManUI* first = gifts()->getPostMan();
  buy(kAlways);
  // The same pointer shows that the second purchase did not replace the walker; no frame has run
  // in between.
  EXPECT_EQ(gifts()->getPostMan(), first);
  EXPECT_EQ(boxes()[1], "2 2_9_1 -99,-99");
  deliverOne();
  EXPECT_EQ(boxes()[1], "2 2_9_1 19,16");
}

TEST_F(GiftDeliveryTest, BothSpotsTakenBoxesWaitRecordedWithoutACell) {
  ASSERT_NE(occupy(kFirst), nullptr);
  ASSERT_NE(occupy(kSecond), nullptr);
  buy(kAlways);
  // A purchase without a free spot still reaches the put map, so the box is not lost while it
  // waits.
  EXPECT_EQ(recorded(false), (Lines{"1 -99,-99"}));
  EXPECT_FALSE(gifts()->isPostManBusy());
}

TEST_F(GiftDeliveryTest, AtFarmLoadDeliveredBoxesStandAtOnceAndTheRestWait) {
  // Box 5 has no position and sits between two placed ones, so placing must go past it to reach
  // box 3.
  loadDelivered(R"([{"cid": "2", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16},
                    {"cid": "5", "meta_id": "2_9_2"}, {"cid": "3", "meta_id": "2_9_1", "pos_x": 19, "pos_y": 16}])");
  EXPECT_NE(spriteAt(kFirst), nullptr);
  EXPECT_NE(spriteAt(kSecond), nullptr);
  EXPECT_FALSE(gifts()->isPostManBusy()) << "both spots are taken";
  // Null although box 5 is waiting: a box is placeable only while a spot is free.
  EXPECT_EQ(gifts()->getPlaceAbleGiftModel(), nullptr);
  buy(kAlways);
  // The new id follows the highest one loaded: 2, 5 and 3 give 6, whereas counting the boxes or
  // continuing from the last entry would give 4.
  EXPECT_EQ(boxes().back(), "6 2_9_1 -99,-99");
}

TEST_F(GiftDeliveryTest, AtFarmLoadAWaitingBoxIsBrought) {
  loadDelivered(R"([{"cid": "4", "meta_id": "2_9_2"}])");
  EXPECT_TRUE(gifts()->isPostManBusy());
  EXPECT_EQ(boxes(), (Lines{"4 2_9_2 18,16"}));
}

TEST_F(GiftDeliveryTest, WithoutBoxesTheFarmLoadCallsNoPostman) {
  gifts()->placeAlreadyRecievedGiftBoxes();
  EXPECT_FALSE(gifts()->isPostManBusy());
  EXPECT_EQ(gifts()->getPostMan(), nullptr);
}

TEST_F(GiftDeliveryTest, ATapGrantsOnceAndTheNextTouchAnywhereCollects) {
  // Must come before the collecting tap, since effects are not counted unless listening was asked
  // for.
  hearEffects();
  loadDelivered(R"([{"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}])");
  const int bread = storage()->getCountForKey(shortagetest::kBread);
  const int gems = user->getBucks();

  tapBoxAt(kFirst);
  tapBoxAt(kFirst);
  // The third attempt bypasses the sprite and names the box by id, so the single grant cannot rest
  // on the sprite refusing taps alone.
  gifts()->handleGiftBoxTapped("1");
  EXPECT_EQ(user->getBucks(), gems + 5);
  EXPECT_EQ(storage()->getCountForKey(shortagetest::kBread), bread + 2);
  // One entry for three attempts: 5 gems, then the content's key and its quantity, 2.
  EXPECT_EQ(currencyLog(), (Lines{"5 GIFTREWARDS:3_1_1:2"}));
  EXPECT_EQ(recorded(true), (Lines{"1"}));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(gifts()->getItemKey(), shortagetest::kBread);
  EXPECT_EQ(gifts()->getLastGems(), 5);
  EXPECT_EQ(gifts()->getLastQuantity(), 2);
  std::vector<TKGiftBoxAnimation*> pictures = openingPictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->getParent(), controller->getMainScene());
  EXPECT_EQ(pictures[0]->getZOrder(), kZOrderSceneAnimation);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_NE(spriteAt(kFirst), nullptr) << "the box stands until the rewards are collected";

  app.tap(engine::Point(900, 600));
  EXPECT_TRUE(openingPictures().empty());
  EXPECT_EQ(spriteAt(kFirst), nullptr);
  EXPECT_EQ(effectsPlayed("TruckCollect"), 1);
  // With the picture gone this tap has nothing left to collect, so the gems must stay as they
  // were.
  app.tap(engine::Point(900, 600));
  EXPECT_EQ(user->getBucks(), gems + 5) << "granted once";
}

// The box takes a tap on its cell before the farm's bounce and tutorial filters.
TEST_F(GiftDeliveryTest, ATapOnTheBoxCellOpensItWhileItBouncesAndDuringTheTutorial) {
  loadDelivered(R"([{"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}])");
  TKUIGiftBox* box = spriteAt(kFirst);
  ASSERT_NE(box, nullptr);
  const int gems = user->getBucks();
  user->updateTutorialFlag(0);
  box->setIsBubbleEffectRunning(true);
  const engine::Point middle = box->convertToWorldSpace(engine::Point(0, box->getObjContentSize().height / 2));
  // Enters through the controller instead of the sprite's own handler, because the filters in
  // question lie on that path.
  controller->singleTouchEventAtModelPoint(kFirst, middle);
  EXPECT_EQ(user->getBucks(), gems + 5);
  EXPECT_EQ(openingPictures().size(), 1u);
  EXPECT_EQ(controller->getSelectedObject(), nullptr) << "the box opens no window";
}

// The box leaves the change set when it is opened, so its gems are credited whether or not the
// farm scene stands; only the opening picture needs it.
TEST_F(GiftDeliveryTest, WithoutTheFarmSceneAnOpenedBoxStillPays) {
  loadDelivered(R"([{"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}])");
  const int bread = storage()->getCountForKey(shortagetest::kBread);
  const int gems = user->getBucks();
  controller->flushMainController();
  controller->release();
  // Cleared after the release so that no dangling pointer stays in the fixture; the assertion
  // below confirms that no controller is left before the box is opened.
  controller = nullptr;
  app.step();
  ASSERT_EQ(TKMainController::getMainController(), nullptr);

  // Opened by id, as there is no grid left to find a sprite on.
  gifts()->handleGiftBoxTapped("1");
  EXPECT_EQ(recorded(true), (Lines{"1"}));
  EXPECT_EQ(user->getBucks(), gems + 5);
  EXPECT_EQ(currencyLog(), (Lines{"5 GIFTREWARDS:3_1_1:2"}));
  EXPECT_EQ(storage()->getCountForKey(shortagetest::kBread), bread + 2);
  controller = TKMainController::sharedMainController();  // for the fixture's tear-down
}

TEST_F(GiftDeliveryTest, ContentKindsAndUnreadableContents) {
  struct Case {
    const char* gift;
    int gems;
    int inventory;
    const char* reason;
  };
  // Unreadable contents still pay the gift's gems, 6 here, and are logged with an empty key and
  // quantity 0.
  const Case cases[] = {
      {kDecoration, 2, 1, "2 GIFTREWARDS:1_1_9:1"},
      {kBroken, 6, 0, "6 GIFTREWARDS::0"},
  };
  int cid = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gift);
    const std::string id = std::to_string(cid++);
    loadDelivered(("[{\"cid\": \"" + id + "\", \"meta_id\": \"" + c.gift + "\", \"pos_x\": 18, \"pos_y\": 16}]").c_str());
    const int gems = user->getBucks();
    const int held = TKGameState::sharedGameState()->getInventoryManager()->getInventoryCountForItem(kInventoryItem);
    tapBoxAt(kFirst);
    EXPECT_EQ(user->getBucks(), gems + c.gems);
    EXPECT_EQ(TKGameState::sharedGameState()->getInventoryManager()->getInventoryCountForItem(kInventoryItem),
              held + c.inventory);
    // The log keeps the entries of earlier cases, so only its last one belongs to this case.
    EXPECT_EQ(currencyLog().back(), c.reason);
    // Frees the first spot, which the next case loads its box onto.
    app.tap(engine::Point(5, 5));
    EXPECT_EQ(spriteAt(kFirst), nullptr);
  }
}

TEST_F(GiftDeliveryTest, ABoxWhoseGiftLeftTheCatalogueStaysAndGrantsNothing) {
  loadDelivered(R"([{"cid": "7", "meta_id": "2_9_77", "pos_x": 18, "pos_y": 16}])");
  const int gems = user->getBucks();
  tapBoxAt(kFirst);
  EXPECT_EQ(user->getBucks(), gems);
  EXPECT_EQ(boxes(), (Lines{"7 2_9_77 18,16"}));
  EXPECT_TRUE(recorded(true).empty());
  EXPECT_TRUE(openingPictures().empty());
  ASSERT_NE(spriteAt(kFirst), nullptr);
  // A failed opening must leave the box tappable, not locked as if it had been opened.
  EXPECT_TRUE(spriteAt(kFirst)->isTapAllowed());
  EXPECT_EQ(logCount("names no catalogue gift"), 1);
}

}  // namespace
}  // namespace giftstest
