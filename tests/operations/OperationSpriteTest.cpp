// The operation icon on its own: the touch area, one held icon at a time, the stock badge, the
// order of the hooks during a drag, the return home, and staying alive and reachable while a
// hook moves or removes it.
#include <string>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "OperationsFixture.h"
#include "Classes/UI/InformationBox/TKInformationBox.h"
#include "Classes/Farm/TKUIDecoration.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace operations {
namespace {

// Records the hooks the base calls, with the object each one sees.
class ProbeOperation : public TKOperation {
 public:
  // The caller owns the reference that new gives: show() adopts it into the fixture's list, while
  // tests that watch for destruction release it themselves after adding the icon to a parent. The
  // result of initWithImage is not looked at, so a missing picture still yields an icon.
  static ProbeOperation* make(const std::string& image = kIconImage) {
    auto* icon = new ProbeOperation();
    icon->initWithImage(image);
    return icon;
  }
  ~ProbeOperation() override {
    if (destroyed) *destroyed = true;
  }

  // The call is logged before the optional move, so the entry names the object as the base set it
  // and not whatever the move leaves behind.
  void handleCollision(engine::Touch*) override {
    calls.push_back("collision " + name());
    if (moveOnCollision) moveToMainScene(7);
  }
  void handleMultiCollision(engine::Touch*) override { calls.push_back("multi " + name()); }
  void handleTouchMovedOutsideCollision(engine::Touch*) override { calls.push_back("outside"); }
  void handleTouchEnd(engine::Touch*) override {
    TKMainController* main = TKMainController::getMainController();
    calls.push_back("end");
    // A snapshot taken inside the hook: true only if the base has already let go of the held icon,
    // allowed shortage pop-ups again and forgotten the last object. Checking after the release
    // would not show whether this came before or after the hook.
    endSawDragReset = main->getCurrentOperation() == nullptr && main->getShowShortagePopUp() &&
                      getLastCollidedObject() == nullptr;
    // Kept as the last statement, since the removal can drop the last outside reference to this
    // icon.
    if (removeOnEnd) removeFromParentAndCleanup(true);
  }

  // Reads the object through the base, so "collision a" in the log also proves that the last
  // object was set before the hook ran. With no object it gives "none".
  std::string name() const {
    TKUIObject* object = getLastCollidedObject();
    return object ? object->getobjectModel()->getClientId() : "none";
  }

  std::vector<std::string> calls;
  bool endSawDragReset = false;
  bool moveOnCollision = false;
  bool removeOnEnd = false;
  // Optional and owned by the test. The destructor sets it, so a test can learn that the icon is
  // gone without touching the icon.
  bool* destroyed = nullptr;
};

class OperationSpriteTest : public OperationsTest {
 protected:
  // The fixture's list keeps a reference to this icon until TearDown, so the returned pointer
  // stays valid even after the icon leaves the scene. For the same reason a test that expects the
  // icon to be destroyed cannot use this helper.
  ProbeOperation* probe(const char* key = kSeed, engine::Point home = engine::Point(200, 120)) {
    ProbeOperation* icon = show(ProbeOperation::make());
    icon->initialPosition(home);
    icon->setKey(key);
    return icon;
  }
  // A decoration on the farm layer and in the grid at the cell; the layer keeps it.
  TKUIObject* decoration(const char* cid, GridPoint at) {
    KWRef<TKObject> model = KWRef<TKObject>::adopt(new TKDecoration(cid, at, farmobjects::kFenceA, kObjectTypeDecoration));
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    farmLayer->addChild(sprite.get());
    // The hit test finds objects by cell, so being a child of the farm layer is not enough; the
    // sprite must be entered in the grid too.
    grid->updateObjectAreaGrid(sprite.get(), at, model->getSize(), layer);
    // The local reference ends here and the pointer stays good only while the layer keeps the
    // sprite. Taking the object off the grid ends that.
    return sprite.get();
  }
  static bool registered(TKOperation* icon) {
    return engine::Director::getInstance()->getTouchDispatcher()->isRegistered(icon);
  }
};

// The claimed offsets reach far beyond the 40 x 40 picture and further up than down: (0, 80) is
// inside but (0, -80) is not, so the lower edge lies between -70 and -80 and the upper one between
// 80 and 95. Sideways, -80 is inside and -90 outside.
TEST_F(OperationSpriteTest, TheTouchAreaIsNotCentredOnTheIcon) {
  struct Case {
    float dx, dy;
    bool claimed;
  };
  const Case cases[] = {
      {0, 0, true},   {-80, 0, true},  {0, 80, true},   {-90, 0, false},
      {0, -80, false}, {80, 0, true},  {0, -70, true},  {0, 95, false},
  };
  ProbeOperation* icon = probe();
  for (const Case& c : cases) {
    app.press(onIcon(icon, c.dx, c.dy));
    EXPECT_EQ(controller->getCurrentOperation() == icon, c.claimed) << c.dx << "," << c.dy;
    // Each row must end its touch, or an icon still held from one offset would spoil the check of
    // the next.
    app.release(onIcon(icon, c.dx, c.dy));
    EXPECT_EQ(controller->getCurrentOperation(), nullptr);
  }
}

TEST_F(OperationSpriteTest, OnlyOneIconIsHeldAtATime) {
  // The icons stand 400 apart, more than their touch areas reach, so each press can only be meant
  // for one of them.
  ProbeOperation* first = probe(kSeed, engine::Point(200, 120));
  ProbeOperation* second = probe(kSeed, engine::Point(600, 120));
  app.press(onIcon(first), 1);
  app.press(onIcon(second), 2);
  EXPECT_EQ(controller->getCurrentOperation(), first);
  EXPECT_EQ(second->getScale(), TKOperation::kRestScale) << "the second icon is not picked up";
  app.release(onIcon(second), 2);
  // The second finger was never claimed, so lifting it brings no "end" to the second icon, and the
  // first stays held until its own finger lifts.
  EXPECT_TRUE(second->calls.empty());
  app.release(onIcon(first), 1);

  app.press(onIcon(second), 2);
  EXPECT_EQ(controller->getCurrentOperation(), second) << "free again once the first is let go";
  app.release(onIcon(second), 2);
}

TEST_F(OperationSpriteTest, AHeldIconGrowsRisesAndGoesHomeWhenLetGo) {
  const engine::Point home(200, 120);
  ProbeOperation* icon = probe(kSeed, home);
  TKAttributeWindow* window = openWindow();
  app.press(onIcon(icon));
  EXPECT_EQ(icon->getScale(), TKOperation::kHeldScale);
  EXPECT_EQ(icon->getZOrder(), kZOrderRaised);
  EXPECT_FALSE(icon->isTouchReady());
  // The open window counts the held touch as swallowed; the count has to return to 0 after the
  // drag.
  EXPECT_EQ(window->getSwallowedTouchCount(), 1);
  // The box slides over several frames, so its position is read only after some steps. Below 0 it
  // is shown, and at 0 it is away again.
  app.step(10);
  ASSERT_NE(informationBox(), nullptr);
  EXPECT_LT(informationBox()->getPositionY(), 0) << "the item's description slides in";

  app.move(cellPoint(makeGridPoint(12, 22)));
  EXPECT_NE(icon->getPosition(), home) << "the icon follows the finger";
  app.release(cellPoint(makeGridPoint(12, 22)));
  app.step(10);
  EXPECT_EQ(icon->getPosition(), home);
  EXPECT_EQ(icon->getScale(), TKOperation::kRestScale);
  EXPECT_TRUE(icon->isTouchReady());
  EXPECT_EQ(window->getSwallowedTouchCount(), 0);
  EXPECT_EQ(informationBox()->getPositionY(), 0) << "the description slid out";
  EXPECT_EQ(icon->calls.back(), "end");
  EXPECT_TRUE(icon->endSawDragReset);
}

TEST_F(OperationSpriteTest, ACancelledTouchEndsTheDragAsALiftDoes) {
  const engine::Point home(200, 120);
  ProbeOperation* icon = probe(kSeed, home);
  TKAttributeWindow* window = openWindow();
  // The fixture leaves this flag true, which would satisfy that part of endSawDragReset by itself.
  // Starting from false means something between the press and the end hook has to set it.
  controller->setShowShortagePopUp(false);
  app.press(onIcon(icon));
  app.move(cellPoint(makeGridPoint(12, 22)));
  app.cancel(cellPoint(makeGridPoint(12, 22)));
  EXPECT_EQ(icon->calls.back(), "end");
  EXPECT_TRUE(icon->endSawDragReset);
  EXPECT_EQ(icon->getPosition(), home);
  EXPECT_EQ(icon->getScale(), TKOperation::kRestScale);
  EXPECT_EQ(window->getSwallowedTouchCount(), 0);
  // A drag that was cancelled but not fully closed would show here, since a held icon or one not
  // ready for touches blocks the next press.
  app.press(onIcon(icon));
  EXPECT_EQ(controller->getCurrentOperation(), icon) << "ready for the next touch";
  app.release(onIcon(icon));
}

TEST_F(OperationSpriteTest, HooksFollowTheObjectsUnderTheFinger) {
  decoration("a", makeGridPoint(10, 20));
  decoration("b", makeGridPoint(14, 20));
  ProbeOperation* icon = probe();
  app.press(onIcon(icon));
  // Six moves give six entries. Empty ground gives "outside", the first touch of a gives
  // "collision a" and staying on it gives "multi a". After empty ground, coming back to a is again
  // "multi a", because a is still the last object; only b, a different object, starts a new
  // collision. The release adds "end" without another hit test.
  for (GridPoint cell : {makeGridPoint(12, 24), makeGridPoint(10, 20), makeGridPoint(10, 20), makeGridPoint(12, 24),
                         makeGridPoint(10, 20), makeGridPoint(14, 20)}) {
    app.move(cellPoint(cell));
  }
  app.release(cellPoint(makeGridPoint(14, 20)));
  const std::vector<std::string> expected = {"outside", "collision a", "multi a", "outside",
                                             "multi a", "collision b", "end"};
  EXPECT_EQ(icon->calls, expected) << "empty ground keeps the last object";
}

TEST_F(OperationSpriteTest, AnObjectThatGoesDuringTheDragIsForgotten) {
  TKUIObject* gone = decoration("a", makeGridPoint(10, 20));
  ProbeOperation* icon = probe();
  app.press(onIcon(icon));
  app.move(cellPoint(makeGridPoint(10, 20)));
  // This must hold first, otherwise the null check below would pass without any object having been
  // remembered.
  ASSERT_EQ(icon->getLastCollidedObject(), gone);
  grid->removeObject(gone->getobjectModel());  // off the grid and the farm layer: the sprite goes
  // The sprite is destroyed at this point, so the icon must answer null instead of a dangling
  // pointer. From here on the test's own pointer must not be used either.
  EXPECT_EQ(icon->getLastCollidedObject(), nullptr);
  app.release(cellPoint(makeGridPoint(10, 20)));
}

// The badge shows the stock less the counter that belongs to the key. Dynamite with stock 2, one
// axe and two dynamites taken shows 2 - 2 = 0, and the axe counter plays no part. Seeds ignore
// both counters, so 4 stays 4.
TEST_F(OperationSpriteTest, TheBadgeCountsStockLessToolsTakenByRunningRemovals) {
  struct Case {
    const char* key;
    int stock;
    int axesTaken;
    int dynamiteTaken;
    const char* shown;
    // True in exactly the rows whose badge shows "0": a held icon with something left to use keeps
    // shortage pop-ups off.
    bool popUpAllowedWhileHeld;
  };
  const Case cases[] = {
      {kAxe, 3, 1, 0, "2", false},
      {kAxe, 1, 1, 0, "0", true},
      {kDynamite, 2, 1, 2, "0", true},
      {kDynamite, 2, 2, 1, "1", false},
      {kSeed, 4, 3, 3, "4", false},
      {kSeed, 0, 0, 0, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.shown);
    if (c.stock) {
      ASSERT_TRUE(storage()->addItem(c.key, c.stock));
    }
    // Both counters are written for each row, including the one the key should ignore, so nothing
    // carries over from the row before.
    TKGameState::sharedGameState()->setConsumedAxeCount(c.axesTaken);
    TKGameState::sharedGameState()->setConsumedDynamiteCount(c.dynamiteTaken);
    ProbeOperation* icon = probe(c.key);
    ASSERT_NE(icon->getCountLabel(), nullptr);
    EXPECT_STREQ(icon->getCountLabel()->getString(), c.shown);
    EXPECT_TRUE(icon->getCountSprite()->isVisible());
    app.press(onIcon(icon));
    EXPECT_EQ(controller->getShowShortagePopUp(), c.popUpAllowedWhileHeld);
    app.release(onIcon(icon));
    EXPECT_TRUE(controller->getShowShortagePopUp()) << "allowed again after the drag";
    // The next row puts its icon at the same point, so this one has to leave the scene to keep the
    // press for the new one.
    icon->removeFromParentAndCleanup(true);
    // Takes out what the row put in. Otherwise the second dynamite row would start from 4 and show
    // 3 where 1 is expected.
    if (c.stock) {
      ASSERT_TRUE(storage()->consumeItemForKey(c.key, c.stock, engine::Point()));
    }
  }
}

TEST_F(OperationSpriteTest, KeysWithoutACatalogueRowHaveNoBadge) {
  for (const char* key : {TKItemKey::kCollect, TKOperation::kRevivalRequestKey, ""}) {
    ProbeOperation* icon = probe(key);
    ASSERT_NE(icon->getCountSprite(), nullptr);
    // The badge sprite is built but hidden, unlike the case of a missing badge picture, where
    // there is no sprite at all.
    EXPECT_FALSE(icon->getCountSprite()->isVisible()) << key;
    icon->removeFromParentAndCleanup(true);
  }
  // The collect icon shows no information either.
  ProbeOperation* collect = probe(TKItemKey::kCollect);
  app.press(onIcon(collect));
  EXPECT_EQ(controller->getCurrentOperation(), collect);
  // Null both when no control layer exists and when it has no box, so this says that nothing was
  // opened for the icon.
  EXPECT_EQ(informationBox(), nullptr);
  app.release(onIcon(collect));
}

// The request key has no badge, yet it does open the information box, which sets it apart from the
// collect icon.
TEST_F(OperationSpriteTest, HelpIconsShowTheirMessage) {
  const struct {
    const char* key;
    const char* message;
  } cases[] = {{TKOperation::kRevivalRequestKey, "MAKE_REVIVAL_REQUEST"},
               {TKOperation::kRevivalAnnouncementKey, "MAKE_REVIVAL_ANNOUNCEMENT"}};
  for (const auto& c : cases) {
    ProbeOperation* icon = probe(c.key);
    app.press(onIcon(icon));
    ASSERT_NE(informationBox(), nullptr);
    ASSERT_NE(informationBox()->msgLabel, nullptr);
    EXPECT_STREQ(informationBox()->msgLabel->getString(), c.message);
    app.release(onIcon(icon));
  }
}

// Being disabled does not stop the claim: the icon becomes the current operation, but its scale,
// its position and its hooks stay untouched while the finger moves.
TEST_F(OperationSpriteTest, ADisabledIconIsPickedUpButNeitherGrowsNorMoves) {
  ASSERT_TRUE(storage()->addItem(kSeed, 2));
  ProbeOperation* icon = probe();
  icon->setEnabled(false);
  EXPECT_EQ(icon->getOpacity(), TKOperation::kDisabledOpacity);
  EXPECT_FALSE(icon->getCountSprite()->isVisible());
  icon->setEnabled(true);
  EXPECT_EQ(icon->getOpacity(), TKOperation::kEnabledOpacity);
  // Opacity follows the enabled state both ways, but the badge only goes one way: disabling hides
  // it and it stays hidden. Code that enables an icon again cannot count on seeing the badge.
  EXPECT_FALSE(icon->getCountSprite()->isVisible()) << "enabling does not bring the badge back";
  icon->setEnabled(false);

  app.press(onIcon(icon));
  EXPECT_EQ(controller->getCurrentOperation(), icon);
  EXPECT_EQ(icon->getScale(), TKOperation::kRestScale);
  app.move(cellPoint(makeGridPoint(12, 22)));
  EXPECT_EQ(icon->getPosition(), icon->getInitialPosition());
  // Checked before the release, because an enabled icon would already have logged a hook for the
  // move.
  EXPECT_TRUE(icon->calls.empty()) << "no hit test";
  app.release(cellPoint(makeGridPoint(12, 22)));
}

TEST_F(OperationSpriteTest, AnIconWithoutItsPictureNeverClaimsATouch) {
  // The fixture writes only the icon and badge pictures, so this name finds nothing. The icon
  // still gets its position, key and badge, but it is not ready for touches and the press passes
  // it by.
  ProbeOperation* icon = show(ProbeOperation::make("no_such_picture.png"));
  icon->initialPosition(engine::Point(200, 120));
  icon->setKey(kSeed);
  EXPECT_FALSE(icon->isTouchReady());
  ASSERT_NE(icon->getCountSprite(), nullptr) << "otherwise complete";
  app.press(onIcon(icon));
  EXPECT_EQ(controller->getCurrentOperation(), nullptr);
  app.release(onIcon(icon));
}

TEST_F(OperationSpriteTest, AnIconWithoutTheBadgePictureHasNoBadge) {
  // The fixture writes this picture again in each set-up, so deleting it affects this test alone.
  std::remove((app.folder() + TKOperation::kCountBadgeImage).c_str());
  engine::FileUtils::getInstance()->setSearchPaths({app.folder()});  // and not the app package's copy
  ProbeOperation* icon = probe();
  EXPECT_EQ(icon->getCountSprite(), nullptr);
  // The label goes with the sprite, so code that reads the count must allow for null on both. The
  // drag itself works without them.
  EXPECT_EQ(icon->getCountLabel(), nullptr);
  app.press(onIcon(icon));
  EXPECT_EQ(controller->getCurrentOperation(), icon);
  app.release(onIcon(icon));
}

// While pop-ups are not allowed the call changes nothing at all. Once they are, the same call
// hides the icon, disables it and hides the attribute window with it.
TEST_F(OperationSpriteTest, HidingWaitsUntilShortagePopUpsAreAllowed) {
  TKAttributeWindow* window = openWindow();
  ProbeOperation* icon = probe();
  controller->setShowShortagePopUp(false);
  icon->hideOperationSprite();
  EXPECT_TRUE(icon->isVisible());
  EXPECT_TRUE(icon->isEnabled());
  EXPECT_TRUE(window->isVisible());

  controller->setShowShortagePopUp(true);
  icon->hideOperationSprite();
  EXPECT_FALSE(icon->isVisible());
  EXPECT_FALSE(icon->isEnabled());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(OperationSpriteTest, AnIconMovedIntoTheSceneMidDragKeepsTheDrag) {
  decoration("a", makeGridPoint(10, 20));
  TKAttributeWindow* window = openWindow();
  // The icon starts as a child of the window, because the move into the scene also hides that
  // window and would otherwise take the icon out of sight.
  ProbeOperation* icon = show(ProbeOperation::make(), window);
  icon->initialPosition(engine::Point(200, 120));
  icon->setKey(kSeed);
  icon->moveOnCollision = true;
  app.press(onIcon(icon));
  app.move(cellPoint(makeGridPoint(10, 20)));
  ASSERT_EQ(icon->getParent(), controller->getMainScene());
  // The hook passed 7 to moveToMainScene, so the tag is not simply that argument.
  EXPECT_EQ(icon->getTag(), 13);
  EXPECT_FALSE(window->isVisible());
  const engine::Point later = cellPoint(makeGridPoint(12, 24));
  app.move(later);
  // The icon is now a direct child of the scene, so its position can be compared with the finger's
  // point. The small tolerance allows for float rounding in the conversions.
  EXPECT_NEAR(icon->getPositionX(), later.x, 0.01) << "moves still reach the icon";
  EXPECT_NEAR(icon->getPositionY(), later.y, 0.01);
  app.release(later);
  EXPECT_EQ(icon->calls.back(), "end");
  // Still on the stage when the drag ends, the icon keeps its registration; the tests below show
  // the opposite for icons that have left.
  EXPECT_TRUE(registered(icon));
}

TEST_F(OperationSpriteTest, AnIconRemovedWhenTheTouchEndsLivesToFinishAndStopsListening) {
  bool destroyed = false;
  // Made without show(), whose list would hold a reference and keep the icon alive beyond the
  // removal.
  auto* icon = ProbeOperation::make();
  icon->destroyed = &destroyed;
  icon->removeOnEnd = true;
  controller->getMainScene()->addChild(icon);
  icon->release();  // the scene and the dispatcher hold it now
  icon->initialPosition(engine::Point(200, 120));
  icon->setKey(kSeed);
  app.press(onIcon(icon));
  app.release(onIcon(icon));
  // After this step the icon may no longer be used; only the flag outside it is read.
  app.step();
  EXPECT_TRUE(destroyed) << "off the stage and unregistered, the icon goes";
  EXPECT_EQ(controller->getCurrentOperation(), nullptr);

  // The same end reached with nothing but its parent holding the icon.
  bool gone = false;
  auto holder = engine::RefPtr<engine::Node>::retain(engine::Node::create());
  auto* loose = ProbeOperation::make();
  loose->destroyed = &gone;
  loose->removeOnEnd = true;
  holder->addChild(loose);
  loose->release();
  auto touch = engine::RefPtr<engine::Touch>::adopt(new engine::Touch());
  touch->setTouchInfo(1, 10, 10);
  // Called directly, with no press and no dispatcher, so the parent's reference is the only one.
  // The hook removes the icon from that parent in the middle of this call, and the base has to
  // keep itself alive until the call is done. The icon is gone on return, with no step needed.
  loose->ccTouchEnded(touch.get(), nullptr);
  EXPECT_TRUE(gone);
  EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(OperationSpriteTest, AnIconLeftOffTheStageDuringItsDragStopsListeningAtTheEnd) {
  bool destroyed = false;
  TKAttributeWindow* window = openWindow();
  auto* icon = ProbeOperation::make();
  icon->destroyed = &destroyed;
  window->addChild(icon);
  icon->release();
  icon->initialPosition(engine::Point(200, 120));
  icon->setKey(kSeed);
  app.press(onIcon(icon));
  controller->removeAttributeWindow(true, false);  // the window goes while the icon is held
  // The window was its only parent, yet an icon whose touch is still running must survive the
  // window's removal.
  EXPECT_FALSE(destroyed);
  app.release(engine::Point(200, 120));
  app.step();
  EXPECT_TRUE(destroyed);
  // The points are written as numbers because the icon can no longer be asked for its place. A
  // press on the old spot must find no listener left.
  app.press(engine::Point(200, 120));
  EXPECT_EQ(controller->getCurrentOperation(), nullptr);
  app.release(engine::Point(200, 120));
}

TEST_F(OperationSpriteTest, AnIconThatGoesIsNoLongerTheHeldOne) {
  auto* icon = ProbeOperation::make();
  // The controller must not own the held icon: if this call kept a reference, the release below
  // would not destroy the icon and it would remain the current one.
  controller->setCurrentOperation(icon);
  icon->release();
  EXPECT_EQ(controller->getCurrentOperation(), nullptr);
}

}  // namespace
}  // namespace operations
