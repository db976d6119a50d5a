// The gift delivery's nodes: the opening picture (its touch priority, the touch that collects
// once, an item without a catalogue object) and the animated gift box (its appearance, the
// disappearance in any letter case that removes the sprite and starts the next delivery, the
// timelines it ignores and its delegate on exit).
#include <gtest/gtest.h>

#include <string>

#include "Classes/UI/GiftPopUp/TKGiftBox.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "GiftsFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace giftstest {
namespace {

// Exercises the two nodes with little or none of the delivery flow around them, reading their
// state from the engine's touch dispatcher and from the animation manager stored as a node's user
// object. Both nodes end the same way: a touch on the picture, or the end of the box's
// disappearance timeline, removes the sprite from its grid cell, which lets the gift manager send
// out a waiting box. Tests that detach a node hold their own reference to it, so that it can still
// be examined afterwards.
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// Gives null for a null node and for a user object of another type, which lets runningOf chain on
// it without checks.
engine::LayoutAnimationManager* managerOf(engine::Node* node) {
  return node ? dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject()) : nullptr;
}

std::string runningOf(engine::Node* node) {
  engine::LayoutAnimationManager* manager = managerOf(node);
  const char* name = manager ? manager->getRunningSequenceName() : nullptr;
  // A std::string must not be built from a null pointer, so a missing manager or an idle one reads
  // as a marker that matches no timeline.
  return name ? name : "<none>";
}

TEST_F(GiftsTest, TheOpeningPictureTakesEveryTouchAtItsPriorityAndCollectsOnce) {
  ASSERT_TRUE(gifts()->loadFromServer(arrayOf(R"([{"cid": "1", "meta_id": "2_9_1", "pos_x": 18, "pos_y": 16}])").get()));
  gifts()->placeAlreadyRecievedGiftBoxes();
  spriteAt(kFirst)->handleTouch();
  TKGiftBoxAnimation* picture = app.find<TKGiftBoxAnimation>(controller->getMainScene());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  ASSERT_NE(picture->getItemImage(), nullptr);
  EXPECT_EQ(picture->getBoxLocation(), kFirst);
  EXPECT_TRUE(touches()->isRegistered(picture));
  EXPECT_EQ(touches()->getPriority(picture), TKGiftBoxAnimation::kTouchPriority);

  // The first touch takes the picture off the scene; without this reference the second call could
  // reach a freed object.
  engine::RefPtr<TKGiftBoxAnimation> held = engine::RefPtr<TKGiftBoxAnimation>::retain(picture);
  EXPECT_TRUE(picture->ccTouchBegan(nullptr, nullptr));
  // A late second touch is swallowed too, so it does not fall through to the farm below.
  EXPECT_TRUE(picture->ccTouchBegan(nullptr, nullptr)) << "still claimed";
  EXPECT_EQ(picture->getParent(), nullptr);
  EXPECT_EQ(effectsPlayed("TruckCollect"), 0) << "effects are heard only when asked";
  EXPECT_EQ(spriteAt(kFirst), nullptr);
}

TEST_F(GiftsTest, AnItemWithoutACatalogueObjectShowsNoPictureAndStillCollects) {
  ASSERT_NE(occupy(), nullptr);
  engine::RefPtr<TKGiftBoxAnimation> picture =
      engine::RefPtr<TKGiftBoxAnimation>::retain(TKGiftBoxAnimation::getInstance("9_9_9", kFirst));
  ASSERT_TRUE(picture);
  controller->getMainScene()->addChild(picture.get(), kZOrderSceneAnimation);
  app.tap(engine::Point(2, 2));
  EXPECT_EQ(picture->getParent(), nullptr);
  EXPECT_EQ(spriteAt(kFirst), nullptr);
}

TEST_F(GiftsTest, TheGiftBoxRemovesItsSpriteOnlyAfterTheDisappearanceInAnyCase) {
  struct Case {
    const char* timeline;
    bool removes;
  };
  // The last name differs by a trailing space only: letter case is ignored, but the rest must
  // match exactly.
  const Case cases[] = {{"6.unlocked_disappear", true}, {"6.UNLOCKED_DISAPPEAR", true},
                        {"3.locked_appear", false}, {"WalkBack", false}, {"6.unlocked_disappear ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeline);
    // A case that removes nothing leaves its sprite for the next one; after a removal a new sprite
    // has to be placed.
    TKUIGiftBox* sprite = spriteAt(kFirst) ? spriteAt(kFirst) : occupy();
    ASSERT_NE(sprite, nullptr);
    engine::RefPtr<TKGiftBox> node = engine::RefPtr<TKGiftBox>::retain(TKGiftBox::getInstance(sprite));
    ASSERT_TRUE(node);
    EXPECT_EQ(readerComplaints(), "");
    EXPECT_EQ(runningOf(node.get()), TKGiftBox::kAppear);
    EXPECT_EQ(node->getGiftBoxSprite(), sprite);
    // Calls the completion callback directly, so no timeline has to play and foreign names can be
    // fed in.
    node->completedAnimationSequenceNamed(c.timeline);
    EXPECT_EQ(spriteAt(kFirst) == nullptr, c.removes);
  }
}

TEST_F(GiftsTest, TheGiftBoxsDisappearanceStartsTheNextDelivery) {
  TKUIGiftBox* first = occupy();
  TKUIGiftBox* second = occupy(kSecond);
  // Both spots are blocked at this moment, so the purchase can only wait.
  buy(kAlways);
  ASSERT_FALSE(gifts()->isPostManBusy());
  engine::RefPtr<TKGiftBox> node = engine::RefPtr<TKGiftBox>::retain(TKGiftBox::getInstance(first));
  // The box hears its timeline's end only as the manager's delegate, which it becomes on entering
  // the stage; unattached, it would never remove the sprite.
  first->addChild(node.get());
  node->playRemovalEffect();
  EXPECT_EQ(runningOf(node.get()), TKGiftBox::kDisappear);
  app.advanceSeconds(1);
  EXPECT_EQ(spriteAt(kFirst), nullptr);
  EXPECT_TRUE(gifts()->isPostManBusy());
  // The freed first spot goes to the waiting box at once.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"1 2_9_1 18,16"}));
  EXPECT_NE(second, nullptr);
}

TEST_F(GiftsTest, TheGiftBoxIsTheDelegateOnlyWhileOnTheStage) {
  engine::RefPtr<TKGiftBox> node = engine::RefPtr<TKGiftBox>::retain(TKGiftBox::getInstance(nullptr));
  ASSERT_TRUE(node);
  EXPECT_EQ(managerOf(node.get())->getDelegate(), nullptr) << "a box never shown must not keep itself alive";
  controller->getMainScene()->addChild(node.get());
  EXPECT_EQ(managerOf(node.get())->getDelegate(), node.get());
  node->removeFromParent();
  // The manager belongs to the node, so a delegate link left here would point from the manager
  // back to its own holder.
  EXPECT_EQ(managerOf(node.get())->getDelegate(), nullptr);
}

}  // namespace
}  // namespace giftstest
