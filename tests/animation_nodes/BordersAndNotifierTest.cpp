// The stone rings around locked land, and the tree-revival bubble with the friend's picture.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/Common/TKAssetNames.h"
#include "tests/support/HeadlessApp.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "platform/engine/Scene.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Backend/Models/TKExpansionBorder.h"
#include "Classes/Farm/TKExpansionBorderManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/UI/UIAnimation/TKTreeRevivalNotifier.h"
#include "Classes/Farm/TKUIExpansionBorder.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Array.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace {

// Checks two things drawn on the farm: the ring of border stones around a locked area, and the
// help bubble of a tree with its picture registration. Both fixtures run the main controller's
// scene, and the game's managers are shared objects, so this helper purges the game state before
// the controller is fetched and again after it is released. The border tests draw rings through
// the manager and count the stones left on the main layer. The bubble tests put one tree on the
// farm and the grid, then change the help state and look at the signs, the picture and the
// registration.
void resetShared() {
  TKDeltaManager::purgeSharedInstance();
  TKGameState::purgeSharedInstance();
  TKGameConstants::purgeSharedInstance();
}

class BordersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetShared();
    controller = TKMainController::sharedMainController();
    // The controller's own scene is run, because the rings are drawn on its main layer and counted
    // there.
    app.runScene(controller->getMainScene());
    borders = TKExpansionBorderManager::sharedExpansionBorderManager();
  }
  // The areas and the border manager go while the controller and its main layer still exist; the
  // shared state goes last.
  void TearDown() override {
    areas.clear();
    TKExpansionBorderManager::purgeSharedInstance();
    controller->flushMainController();
    controller->release();
    resetShared();
  }
  // A locked area's sprite (not on the farm) with its model's client id, location and size.
  TKUIObject* area(const std::string& cid, GridPoint at, int w, int h) {
    auto* model = new TKExpansionBorder(cid, at, "1_10_1");
    model->setSize(w, h);
    areas.push_back(engine::RefPtr<TKUIObject>::adopt(new TKUIExpansionBorder(model, engine::Point(0, 0))));
    // Gives up the reference that came with new, so from here on the sprite has to keep the model
    // alive.
    model->release();
    // The raw pointer stays valid until TearDown, because the list holds the sprite's reference.
    return areas.back().get();
  }
  // Counts the main layer's children by type: the cast gives null for anything else, and the
  // comparison adds 1 or 0. The locked areas are of the same type but were never added to the
  // layer, so only ring stones count. A layer without a child list gives 0.
  int stonesOnFarm() const {
    int n = 0;
    engine::Array* children = controller->getMainLayer()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
      n += dynamic_cast<TKUIExpansionBorder*>(children->objectAtIndex(i)) != nullptr;
    }
    return n;
  }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  TKExpansionBorderManager* borders = nullptr;
  std::vector<engine::RefPtr<TKUIObject>> areas;
};

using Stone = std::tuple<int, int, int>;  // x, y, side

TEST_F(BordersTest, TheRingHoldsItsStonesAtTheirCellsSidesAndDrawingOrder) {
  struct Case {
    int w, h;
    // A multiset, so that a stone placed twice at the same cell and side would be noticed.
    std::multiset<Stone> stones;
  };
  // The area reaches from its location towards smaller x and y: 3 by 2 at (10, 10) covers x 8 to
  // 10 and y 9 to 10. The stones number (w + 1) on side 3, w on side 1 and h each on sides 4 and
  // 2, so 2w + 2h + 1 in all: 5 for 1 by 1 and 11 for 3 by 2.
  const Case cases[] = {
      {1, 1, {{10, 11, 3}, {9, 11, 3}, {9, 10, 1}, {9, 10, 4}, {10, 10, 2}}},
      {3, 2, {{10, 11, 3}, {9, 11, 3}, {8, 11, 3}, {7, 11, 3},  // beyond the y edge
              {9, 9, 1}, {8, 9, 1}, {7, 9, 1},                   // along the far row
              {7, 10, 4}, {7, 9, 4},                             // beyond the x edge
              {10, 10, 2}, {10, 9, 2}}},
  };
  for (const Case& c : cases) {
    // Rings are kept by client id, so each size gets its own id and the second ring does not
    // replace the first.
    const std::string cid = "area" + std::to_string(c.w) + "x" + std::to_string(c.h);
    borders->drawBorderAroundObject(area(cid, makeGridPoint(10, 10), c.w, c.h));
    engine::Array* ring = borders->getBordersForCID(cid);
    ASSERT_NE(ring, nullptr);
    std::multiset<Stone> placed;
    for (unsigned i = 0; i < ring->count(); ++i) {
      auto* stone = static_cast<TKUIExpansionBorder*>(ring->objectAtIndex(i));
      const GridPoint at = stone->getObjectLocation();
      placed.insert({at.x, at.y, stone->getExpansionBorderType()});
      EXPECT_EQ(stone->getParent(), controller->getMainLayer());
      // The drawing order follows from the cell alone: a stone at (10, 11) gets 480 + 418 + 1824 =
      // 2722.
      EXPECT_EQ(stone->getZOrder(), 48 * at.x + 38 * at.y + 1824) << at.x << "," << at.y;
    }
    EXPECT_EQ(placed, c.stones) << cid;
  }
  // Both rings are still on the farm although they surround the same location.
  EXPECT_EQ(stonesOnFarm(), 5 + 11);
}

TEST_F(BordersTest, DrawingAnAreaAgainReplacesItsRingWithoutOrphans) {
  TKUIObject* plot = area("plot", makeGridPoint(5, 5), 3, 2);
  borders->drawBorderAroundObject(plot);
  borders->drawBorderAroundObject(plot);
  // 11 and not 22: the second drawing has to take the first ring's stones off the layer, not
  // merely forget them.
  EXPECT_EQ(stonesOnFarm(), 11);
  EXPECT_TRUE(borders->removeBordeFromObject(plot));
  // A stone left over from the first drawing would belong to no ring and would still be counted
  // here.
  EXPECT_EQ(stonesOnFarm(), 0);
}

TEST_F(BordersTest, RemovingRingsTakesTheirStonesOffTheFarmOnce) {
  TKUIObject* a = area("a", makeGridPoint(5, 5), 1, 1);
  TKUIObject* b = area("b", makeGridPoint(20, 20), 2, 2);
  borders->removeAllBorders();  // nothing drawn yet
  // The result says whether there was a ring to remove, so an area that was never drawn and a null
  // object both give false.
  EXPECT_FALSE(borders->removeBordeFromObject(a));
  EXPECT_FALSE(borders->removeBordeFromObject(nullptr));
  borders->drawBorderAroundObject(nullptr);
  borders->drawBorderAroundObject(a);
  borders->drawBorderAroundObject(b);
  // By the same count as above, 2 by 2 gives 2 x 2 + 2 x 2 + 1 = 9 stones.
  EXPECT_EQ(stonesOnFarm(), 5 + 9);
  EXPECT_TRUE(borders->removeBordeFromObject(a));
  EXPECT_FALSE(borders->removeBordeFromObject(a));
  EXPECT_EQ(stonesOnFarm(), 9);
  // Drawn again so that the call below has two rings to clear, one of them under an id that was
  // removed before.
  borders->drawBorderAroundObject(a);
  borders->removeAllBorders();
  EXPECT_EQ(stonesOnFarm(), 0);
  // Null rather than an empty array: the entry itself must be gone.
  EXPECT_EQ(borders->getBordersForCID("a"), nullptr);
  EXPECT_EQ(borders->getBordersForCID("b"), nullptr);
}

class NotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetShared();
    TKCustomClassLoader::loadAllCCBCustomClasses();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
    // The bubble's tree: on the farm and its sprite on the grid.
    tree = KWRef<TKTrees>::adopt(new TKTrees());
    KWRef<KWMap> map = KWRef<KWMap>::adopt(
        KWJsonUtil::createKWMapFromString(R"({"cid": "tree1", "meta_id": "1_5_1", "pos_x": 4, "pos_y": 4})"));
    ASSERT_TRUE(tree->populate(map.get()));
    TKGameState::sharedGameState()->getFarmManager()->addObject(tree.get(), kObjectTypeTree);
    sprite = engine::RefPtr<TKUITree>::adopt(new TKUITree(tree.get(), engine::Point(0, 0)));
    controller->getGridController()->updateObjectAreaGrid(sprite.get(), makeGridPoint(4, 4), GridSize{1, 1},
                                                          controller->getBackgroundTMXLayer());
  }
  void TearDown() override {
    TKProfileImageManager::purgeSharedInstance();
    controller->flushMainController();
    controller->release();
    sprite.reset();
    resetShared();
  }
  engine::RefPtr<TKTreeRevivalNotifier> make(const std::string& name, const std::string& socialId, tk_kHelpType help) {
    auto bubble = engine::RefPtr<TKTreeRevivalNotifier>::retain(TKTreeRevivalNotifier::getInstance(name, socialId, "tree1", help));
    EXPECT_TRUE(bubble);
    return bubble;
  }
  static engine::Texture2D* defaultPicture() {
    return engine::TextureCache::getInstance()->addImage(TKAsset::kDefaultProfilePicture);
  }
  static engine::Texture2D* otherPicture() { return engine::TextureCache::getInstance()->addImage("coin_icon.png"); }

  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
  KWRef<TKTrees> tree;
  engine::RefPtr<TKUITree> sprite;
};

TEST_F(NotifierTest, TheBubbleShowsTheSignsOfItsHelpState) {
  struct Case {
    tk_kHelpType help;
    bool needHelp, helperNode, helped, messageIcon;
    const char* name;
  };
  // The name "Ann" is passed in each case, yet the asked state must leave the label empty, since
  // nobody has helped so far. The helped state shows the helper with the helped sign, and the seen
  // state swaps that sign for the message icon.
  const Case cases[] = {
      {kHelpTypeAsked, true, false, true, false, ""},
      {kHelpTypeHelped, false, true, true, false, "Ann"},
      {kHelpTypeSeen, false, true, false, true, "Ann"},
  };
  for (const Case& c : cases) {
    auto bubble = make("Ann", "fb42", c.help);
    ASSERT_NE(bubble->getHelperImage(), nullptr);
    EXPECT_EQ(bubble->getNeedHelp()->isVisible(), c.needHelp) << c.help;
    EXPECT_EQ(bubble->getHelperNode()->isVisible(), c.helperNode) << c.help;
    EXPECT_EQ(bubble->getHelped()->isVisible(), c.helped) << c.help;
    EXPECT_EQ(bubble->getMessageIcon()->isVisible(), c.messageIcon) << c.help;
    EXPECT_EQ(std::string(bubble->getHelperName()->getString()), c.name) << c.help;
    // Help 1 asks for no picture.
    EXPECT_EQ(bubble->getProfileImageTag() == -1, c.help == kHelpTypeAsked) << c.help;
  }
}

TEST_F(NotifierTest, AFriendWithoutSocialIdGetsTheDefaultPicture) {
  // The state is one that normally asks for a picture, so the empty id alone accounts for the
  // default texture and the missing registration.
  auto bubble = make("Bo", "", kHelpTypeHelped);
  EXPECT_EQ(bubble->getHelperImage()->getTexture(), defaultPicture());
  EXPECT_EQ(bubble->getProfileImageTag(), -1);
}

TEST_F(NotifierTest, APictureIsShownOnlyWhileTheTreeIsOnTheFarm) {
  auto bubble = make("Ann", "fb42", kHelpTypeHelped);
  bubble->updateImageTextureForId("fb42", "tree1", otherPicture());
  EXPECT_EQ(bubble->getHelperImage()->getTexture(), otherPicture());
  TKGameState::sharedGameState()->getFarmManager()->removeObject(tree.get(), kObjectTypeTree);
  // A different picture is offered this time, so the unchanged texture below shows that the update
  // was refused and not merely repeated.
  bubble->updateImageTextureForId("fb42", "tree1", defaultPicture());
  EXPECT_EQ(bubble->getHelperImage()->getTexture(), otherPicture());
}

TEST_F(NotifierTest, TheBubbleKeepsOneRegistrationAndWithdrawsItWhenItGoes) {
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
  int first = -1, second = -1;
  {
    auto bubble = make("Ann", "fb42", kHelpTypeHelped);
    first = bubble->getProfileImageTag();
    ASSERT_NE(first, -1);
    EXPECT_TRUE(pictures->hasRegistration(first));
    // An update registers again, so the old tag has to be withdrawn; otherwise one bubble would
    // hold two registrations.
    bubble->updateHelpNotifiaction("Ann", "fb42", "tree1", kHelpTypeSeen, kGameModeOwnFarm);
    second = bubble->getProfileImageTag();
    EXPECT_NE(second, first);
    EXPECT_FALSE(pictures->hasRegistration(first));
    EXPECT_TRUE(pictures->hasRegistration(second));
  }
  // The block has dropped the test's reference, and a step of the app follows so that the bubble
  // itself is gone before its registration is checked.
  app.step();
  EXPECT_FALSE(pictures->hasRegistration(second));
}

// A bubble that goes after the pictures manager was purged (as at shutdown) withdraws nothing
// and makes no new manager that nothing would purge.
TEST_F(NotifierTest, ABubbleGoingAfterThePicturesManagerMakesNoNewOne) {
  {
    auto bubble = make("Ann", "fb42", kHelpTypeHelped);
    ASSERT_NE(bubble->getProfileImageTag(), -1);
    // Purged while the bubble is alive and still holds its tag, so the withdrawal comes when there
    // is no manager left.
    TKProfileImageManager::purgeSharedInstance();
  }
  app.step();
  // Looked up through existingInstance, because the question must not create the manager whose
  // absence is being checked.
  EXPECT_EQ(TKProfileImageManager::existingInstance(), nullptr);
}

TEST_F(NotifierTest, StateChangesMoveOrRemoveTheBubble) {
  struct Case {
    tk_kHelpType help;
    tk_kGameMode mode;
    bool removed;
  };
  // Whether the bubble goes depends on state and mode together: helped removes it only when
  // visiting a neighbour, while finished removes it on the own farm. The value 9 is none of the
  // named states used here and must leave the bubble in place.
  const Case cases[] = {
      {kHelpTypeAsked, kGameModeOwnFarm, false},
      {kHelpTypeHelped, kGameModeOwnFarm, false},
      {kHelpTypeHelped, kGameModeVisitingNeighbour, true},
      {kHelpTypeSeen, kGameModeVisitingNeighbour, false},
      {kHelpTypeFinished, kGameModeOwnFarm, true},
      {static_cast<tk_kHelpType>(9), kGameModeOwnFarm, false},
  };
  for (const Case& c : cases) {
    // The bubble is the holder's only child, so a child count of 0 means that the bubble took
    // itself out.
    auto holder = engine::RefPtr<engine::Node>::retain(engine::Node::create());
    app.scene()->addChild(holder.get());
    // Held as a raw pointer: once added, the bubble depends on the holder, so after an update that
    // removes it the pointer must not be used. The check of c.removed comes first below for that
    // reason.
    TKTreeRevivalNotifier* bubble = TKTreeRevivalNotifier::getInstance("", "", "tree1", kHelpTypeAsked);
    holder->addChild(bubble, 10000);
    bubble->updateHelpNotifiaction("Cy", "", "tree1", c.help, c.mode);
    EXPECT_EQ(holder->getChildrenCount() == 0, c.removed) << c.help << " " << c.mode;
    if (!c.removed && c.help == kHelpTypeHelped) {
      EXPECT_FALSE(bubble->getNeedHelp()->isVisible());
      EXPECT_TRUE(bubble->getHelperNode()->isVisible());
      // The bubble was made without a name, so "Cy" can only have come from the update.
      EXPECT_EQ(std::string(bubble->getHelperName()->getString()), "Cy");
    }
    holder->removeFromParentAndCleanup(true);
  }
}

}  // namespace
