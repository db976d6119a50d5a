// The postman bringing a gift box on the manual clock: his paths, facing, the stop beside the box,
// the box placed when "PutPackageDown" ends, the walk out and his leaving the farm layer, without a
// box, the timelines his figure ignores, and the next delivery letting the last postman go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/TKPostManUI.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "Classes/UI/MessageUI/TKPostMan.h"
#include "WalkersFixture.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/os/os.h"

namespace walkers {
namespace {

class PostManTest : public WalkersTest {
 protected:
  static TKGiftManager* gifts() { return TKGameState::sharedGameState()->getGiftManager(); }
  static KWRef<TKGiftModel> box(GridPoint at) { return KWMakeRef<TKGiftModel>("1", "2_9_1", at); }
  // Copies the path into plain cells that can be compared as a list. A null path gives an empty
  // list. The cast is unchecked, so the array may hold nothing but TKVGPathPoints.
  static std::vector<GridPoint> cells(KWArray* path) {
    std::vector<GridPoint> out;
    for (int i = 0; path && i < path->count(); ++i) {
      auto* p = static_cast<TKVGPathPoints*>(path->getValueAtIndex(i));
      out.push_back({p->getX(), p->getY()});
    }
    return out;
  }
  // The figure keeps its animation manager as its user object. Null is returned when the figure,
  // the manager or a running timeline is missing, so the result has to be checked before it is
  // made into a string.
  static const char* running(TKPostMan* figure) {
    auto* manager = figure ? dynamic_cast<engine::LayoutAnimationManager*>(figure->getUserObject()) : nullptr;
    return manager ? manager->getRunningSequenceName() : nullptr;
  }
  static bool isPuttingDown(TKPostMan* figure) {
    const char* name = running(figure);
    return name && std::string(name) == TKPostMan::kPutDownTimeline;
  }
  std::vector<TKUIGiftBox*> boxesOnFarm() const { return app.findAll<TKUIGiftBox>(farmLayer); }
  // Frames until the postman puts the package down; false when he never does.
  bool walkInUntilPuttingDown(TKPostManUI* postman) {
    // The state is looked at before each frame, so on success the clock stands at the first frame
    // on which the package is being put down. The frame limit turns a postman who never arrives
    // into a failed test, not an endless loop.
    for (int frame = 0; frame < 20000; ++frame) {
      if (isPuttingDown(postman->getPostMan())) return true;
      app.step(1, kFrameMillis);
    }
    return false;
  }
};

// Follows one whole delivery. The coming path ends one cell to the left of the box, so a box at
// {21, 20} gives {20, 20} as the last point.
TEST_F(PostManTest, TheBoxAtTwentyOneTwentyEndsHisWayBesideItAndHeLeavesTheFarmLayer) {
  KWRef<TKGiftModel> gift = box({21, 20});
  gifts()->setPlaceAbleGiftModel(gift.get());
  os::testing::clearLog();
  gifts()->callPostManToDeliverGifts();
  TKPostManUI* postman = gifts()->getPostMan();
  ASSERT_NE(postman, nullptr);
  ASSERT_NE(postman->getPostMan(), nullptr);
  EXPECT_EQ(app.readerComplaints(), "");
  EXPECT_TRUE(gifts()->isPostManBusy());
  EXPECT_EQ(postman->getParent(), farmLayer);
  EXPECT_EQ(postman->getZOrder(), kZOrderRaised);
  expectNear(postman->getPosition(), at({34, 57}), "he starts beyond the farm");
  EXPECT_STREQ(running(postman->getPostMan()), TKPostMan::kWalkTimeline);
  EXPECT_EQ(cells(postman->getComingPathPoints()), (std::vector<GridPoint>{{34, 57}, {34, 16}, {20, 16}, {20, 20}}));
  EXPECT_EQ(cells(postman->getGoingPathPoints()), (std::vector<GridPoint>{{19, 14}, {36, 14}, {36, 63}}));

  ASSERT_TRUE(walkInUntilPuttingDown(postman));
  const engine::Point stop = at({20, 20});
  // He does not stop exactly on the last cell: he is moved 18 points right and 22 down from it.
  expectNear(postman->getPosition(), engine::Point(stop.x + 18, stop.y - 22), "stepped aside at the box");
  EXPECT_EQ(postman->getPostMan()->getScaleX(), 1) << "facing right at the box";
  EXPECT_TRUE(boxesOnFarm().empty()) << "the box shows when the package is down";

  // Long enough for the put-down timeline to end. Only that end places the box and starts the walk
  // out.
  advance(1.05);
  std::vector<TKUIGiftBox*> placed = boxesOnFarm();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->getGift(), gift.get());
  // The manager lets go of the gift once it is placed. The local reference keeps it alive for the
  // comparison above.
  EXPECT_EQ(gifts()->getPlaceAbleGiftModel(), nullptr);
  EXPECT_TRUE(postman->isWalkingOut());

  // Far more time than the way out needs, so the exact length of the walk does not matter here.
  advance(120);
  const engine::Point end = at({36, 63});
  // The last point of the going path is taken 55 points to the right. The position can still be
  // read off the farm layer because the gift manager holds him.
  expectNear(postman->getPosition(), engine::Point(end.x + 55, end.y), "at the end of the road");
  EXPECT_FALSE(gifts()->isPostManBusy());
  EXPECT_EQ(postman->getParent(), nullptr) << "off the farm layer once he has left";
  EXPECT_EQ(gifts()->getPostMan(), postman) << "held until the next delivery";
}

TEST_F(PostManTest, HeFacesLeftAfterTheSecondPointOfEitherPathAndRightOnlyAtTheBox) {
  KWRef<TKGiftModel> gift = box({21, 20});
  gifts()->setPlaceAbleGiftModel(gift.get());
  gifts()->callPostManToDeliverGifts();
  TKPostManUI* postman = gifts()->getPostMan();
  ASSERT_TRUE(postman && postman->getPostMan());
  // The loop asks the postman for his parent until he has left, so he is held here and does not
  // depend on the manager to stay alive.
  engine::RefPtr<TKPostManUI> keep = engine::RefPtr<TKPostManUI>::retain(postman);
  TKPostMan* figure = postman->getPostMan();
  // The facing on each leg, by whether he walks out and the index of the point he walks to.
  std::vector<std::string> legs;
  for (int frame = 0; frame < 40000 && postman->getParent(); ++frame) {
    const std::string leg = std::string(postman->isWalkingOut() ? "out " : "in ") +
                            std::to_string(postman->getPathIndex()) + (figure->getScaleX() < 0 ? " left" : " right");
    // A leg is noted only when it differs from the last one, so thousands of frames shrink to one
    // entry for each change of point or facing.
    if (legs.empty() || legs.back() != leg) legs.push_back(leg);
    app.step(1, kFrameMillis);
  }
  // At the box his index is 0 while he puts the package down.
  EXPECT_EQ(legs, (std::vector<std::string>{"in 1 right", "in 2 right", "in 3 left", "in 4 left", "in 0 right",
                                            "out 1 right", "out 2 right", "out 3 left"}));
}

// With no gift set, the coming path has three points and lacks the last one beside a box. He still
// plays the put-down timeline and walks out, but nothing is placed.
TEST_F(PostManTest, WithoutABoxHePutsThePackageDownNearTheRoadAndPlacesNothing) {
  gifts()->callPostManToDeliverGifts();
  TKPostManUI* postman = gifts()->getPostMan();
  ASSERT_NE(postman, nullptr);
  EXPECT_EQ(cells(postman->getComingPathPoints()), (std::vector<GridPoint>{{34, 57}, {34, 16}, {20, 16}}));
  ASSERT_TRUE(walkInUntilPuttingDown(postman));
  const engine::Point stop = at({20, 16});
  expectNear(postman->getPosition(), engine::Point(stop.x + 18, stop.y - 22), "beside the road's end");
  advance(120);
  EXPECT_TRUE(boxesOnFarm().empty());
  EXPECT_EQ(postman->getParent(), nullptr);
  EXPECT_FALSE(gifts()->isPostManBusy());
}

// The names differ from the real one by case, by a trailing space or altogether. Each must leave
// the gift with the manager and the postman not walking out.
TEST_F(PostManTest, OnlyTheExactEndOfPuttingDownPlacesTheBoxAndSendsHimOut) {
  for (const char* name : {"putpackagedown", "PUTPACKAGEDOWN", "WalkBack", "PutPackageDown "}) {
    KWRef<TKGiftModel> gift = box({21, 20});
    gifts()->setPlaceAbleGiftModel(gift.get());
    gifts()->callPostManToDeliverGifts();
    TKPostManUI* postman = gifts()->getPostMan();
    ASSERT_TRUE(postman && postman->getPostMan());
    // His walk is stopped so that only the call on the next line could place the box or send him
    // out.
    postman->stopAllActions();
    postman->getPostMan()->completedAnimationSequenceNamed(name);
    EXPECT_EQ(gifts()->getPlaceAbleGiftModel(), gift.get()) << name;
    EXPECT_FALSE(postman->isWalkingOut()) << name;
    EXPECT_TRUE(boxesOnFarm().empty()) << name;
    // Taken off the farm layer so that the next name starts without him.
    postman->removeFromParent();
  }
}

TEST_F(PostManTest, TheNextDeliveryLetsTheLastPostmanGo) {
  gifts()->callPostManToDeliverGifts();
  // A weak pointer, since a holding one would itself keep him alive and make the later check fail.
  engine::WeakPtr<TKPostManUI> first = gifts()->getPostMan();
  ASSERT_TRUE(first);
  ASSERT_TRUE(walkInUntilPuttingDown(first.get()));
  advance(120);
  ASSERT_FALSE(gifts()->isPostManBusy());

  KWRef<TKGiftModel> gift = box({19, 16});
  gifts()->setPlaceAbleGiftModel(gift.get());
  gifts()->callPostManToDeliverGifts();
  app.step();
  EXPECT_FALSE(first) << "the first postman is gone once nothing holds him";
  ASSERT_NE(gifts()->getPostMan(), nullptr);
  EXPECT_EQ(gifts()->getPostMan()->getParent(), farmLayer);
  // The same rule as before, one cell left of the box: {19, 16} gives {18, 16}.
  EXPECT_EQ(cells(gifts()->getPostMan()->getComingPathPoints()).back(), (GridPoint{18, 16}));
}

}  // namespace
}  // namespace walkers
