// Locked land: the tap rule by unlock level and connection, the unlock popup's needed goods, the
// all-or-nothing unlock, and the stones' pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GoodsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKExpansion.h"
#include "Classes/Backend/Models/TKExpansionBorder.h"
#include "Classes/Farm/TKExpansionBorderManager.h"
#include "Classes/Farm/TKExtendedGridController.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "Classes/Farm/TKUIExpansion.h"
#include "Classes/Farm/TKUIExpansionBorder.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

namespace farmobjects {
namespace {

using LandRef = engine::RefPtr<TKUIExpansion>;

// The tests keep raw sprite pointers and read them even after an unlock, so the fixture holds its
// own reference to each land it makes.
class LockedLandTest : public GoodsTest {
 protected:
  // Popups close first, while the land a popup points to through getObject() is still held. The
  // base teardown runs last, because the steps before it still work on the game state.
  void TearDown() override {
    if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) popUps->removeAllPopUps();
    lands.clear();
    // The border manager is a shared instance and the tests reuse the id "land", so stones left by
    // one test would otherwise be found by the next.
    TKExpansionBorderManager::purgeSharedInstance();
    GoodsTest::TearDown();
  }

  TKExtendedGridController* locked() const { return controller->getExtendedGridController(); }

  // Locked land of the key at the location, in the locked grid and on the own farm.
  TKUIExpansion* land(const char* key, GridPoint location, const char* cid = "land") {
    KWRef<TKExpansion> model = KWMakeRef<TKExpansion>(cid, location, key, kObjectTypeExpansion);
    TKGameState::sharedGameState()->getFarmManager()->addObject(model.get(), kObjectTypeExpansion);
    // adopt takes over the reference that new created; from here lands owns the sprite, and the
    // raw pointer returned below stays valid until TearDown clears the list.
    lands.push_back(LandRef::adopt(new TKUIExpansion(model.get(), engine::Point(100, 100), 0)));
    TKUIExpansion* sprite = lands.back().get();
    farmLayer->addChild(sprite);
    // Entering the sprite in the grid is what lets getUIObjectAtModelPoint find it. A 2x2 land at
    // (10, 10) covers (9..10, 9..10), which is why a test can look it up at (9, 9).
    locked()->updateObjectAreaGrid(sprite, location, model->getSize(), layer);
    return sprite;
  }
  // Fills single locked cells with a blocker.
  void lockCells(const std::vector<GridPoint>& cells) {
    // One sprite fills all the cells. Its own place is far from the tested lands, and its separate
    // id keeps it apart from "land".
    TKUIExpansion* blocker = land(kLockedLand, makeGridPoint(30, 40), "blocker");
    for (GridPoint cell : cells) locked()->updateObjectAreaGrid(blocker, cell, makeGridSize(1, 1), layer);
  }

  // With no bubble the child is null, the cast yields null and the result is "", the same value a
  // case uses to expect the popup.
  std::string bubbleText() const {
    auto* label = dynamic_cast<engine::LabelTTF*>(
        controller->getControlLayer()->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    return label ? label->getString() : "";
  }
  // Null means that no child carries the tag or that it is of another type, so the tests read null
  // as "no popup open".
  TKStorageUpgradePopUp* unlockPopUp() const {
    return dynamic_cast<TKStorageUpgradePopUp*>(controller->getControlLayer()->getChildByTag(10011));
  }
  static std::string itemName(const char* key) { return VGObject::getObjectForKey(key)->getName(); }

  std::vector<LandRef> lands;
};

// Each refusal is isolated: level 9 is one short of 10 with the land connected, while the
// unconnected land needs only level 1 and gets 9.
TEST_F(LockedLandTest, ATapSaysWhyTheLandStaysLockedOrOpensTheUnlockPopup) {
  struct Case {
    const char* name;
    const char* key;
    int level;
    bool connected;
    std::string label;  // empty: the popup opens
  } cases[] = {
      {"coming soon whatever the level", kComingSoonLand, 50, true, "MESSAGE_EXPANSION_COMING_SOON"},
      {"level too low", kLevel10Land, 9, true, itemName(kLevel10Land) + " UNLOCK_AT_LEVEL 10!"},
      {"not connected", kUnlockableLand, 9, false, "EXPANSION_NOT_CONNECTED"},
      {"unlockable", kUnlockableLand, 1, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKGameState::sharedGameState()->getUser()->setLevel(c.level);
    // (1, 1) covers (0..1, 0..1); the map's edge closes two sides, the blocker the other two.
    locked()->clearAllGridObjects();
    TKUIExpansion* sprite = land(c.key, makeGridPoint(1, 1));
    // These are the cells next to the land at y = 2 and x = 2. The diagonal (2, 2) stays free, so
    // a free corner alone must not count as a connection.
    if (!c.connected) lockCells({{0, 2}, {1, 2}, {2, 0}, {2, 1}});
    // Drops the bubble of the previous case, whose text would otherwise be read as this one's.
    controller->getControlLayer()->getContainerNode()->removeAllChildrenWithCleanup(true);

    // The tap counts as handled in every case, also when the land stays locked.
    EXPECT_TRUE(sprite->handelClickOnObject());
    EXPECT_EQ(bubbleText(), c.label);
    EXPECT_EQ(unlockPopUp() != nullptr, c.label.empty());
    EXPECT_EQ(sprite->getRequirementMap() != nullptr, c.label.empty());
    TKGameState::sharedGameState()->getPopUpManager()->removeAllPopUps();
  }
}

TEST_F(LockedLandTest, TheUnlockPopupGetsEveryNeededGoodAndTheLandsKey) {
  TKGameState::sharedGameState()->getUser()->setLevel(1);
  TKUIExpansion* sprite = land(kUnlockableLand, makeGridPoint(10, 10));
  ASSERT_TRUE(sprite->handelClickOnObject());
  TKStorageUpgradePopUp* popUp = unlockPopUp();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getObject(), sprite);
  KWMap* needs = popUp->getRequirements();
  ASSERT_NE(needs, nullptr);
  // Two goods plus the land's key, which travels in the same map as a string entry.
  EXPECT_EQ(needs->count(), 3);
  EXPECT_EQ(needs->getIntValueForKey(kBread, 0), 5);
  EXPECT_EQ(needs->getIntValueForKey(kFeed, 0), 2);
  EXPECT_EQ(needs->getStringValueForKey("expansion_key", ""), kUnlockableLand);
}

// The tap fills the requirement map that removeExpansion needs, so the order is: try untapped,
// tap, try one feed short, then try with everything.
TEST_F(LockedLandTest, UnlockingTakesEveryNeededGoodOrNone) {
  TKGameState::sharedGameState()->getUser()->setLevel(1);
  TKUIExpansion* sprite = land(kUnlockableLand, makeGridPoint(10, 10));
  TKExpansionBorderManager* stones = TKExpansionBorderManager::sharedExpansionBorderManager();
  ASSERT_NE(stones->getBordersForCID("land"), nullptr) << "the ring is drawn with the land";
  EXPECT_FALSE(sprite->removeExpansion()) << "not tapped: nothing says what it needs";
  ASSERT_TRUE(sprite->handelClickOnObject());
  ASSERT_TRUE(storage()->addItem(kBread, 5));
  ASSERT_TRUE(storage()->addItem(kFeed, 1));

  // One feed short: nothing is consumed and the land stays.
  EXPECT_FALSE(sprite->removeExpansion());
  EXPECT_EQ(storage()->getCountForKey(kBread), 5);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 1);
  EXPECT_EQ(locked()->getUIObjectAtModelPoint(makeGridPoint(9, 9)), sprite);
  // A refused unlock must not record a removal either.
  EXPECT_EQ(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("expansions"), nullptr);
  EXPECT_NE(stones->getBordersForCID("land"), nullptr);

  // The second feed completes the goods. The land isn't tapped again, so the requirements must
  // outlast the failed try.
  ASSERT_TRUE(storage()->addItem(kFeed, 1));
  EXPECT_TRUE(sprite->removeExpansion());
  EXPECT_EQ(storage()->getCountForKey(kBread), 0);
  EXPECT_EQ(storage()->getCountForKey(kFeed), 0);
  EXPECT_NE(locked()->getUIObjectAtModelPoint(makeGridPoint(9, 9)), sprite);
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(stones->getBordersForCID("land"), nullptr);
  // The cast gives null both for a missing entry and for one of another type, so the next check
  // covers both.
  auto* removals = dynamic_cast<KWArray*>(TKDeltaManager::sharedDeltaManager()->getDeleteDelatMap()->getValueForKey("expansions"));
  ASSERT_NE(removals, nullptr);
  EXPECT_EQ(removals->count(), 1);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

// The goods are in storage and the tap was made at level 1, so dropping to level 0 leaves the
// level as the only reason to refuse.
TEST_F(LockedLandTest, LandAboveThePlayersLevelIsNotUnlocked) {
  TKGameState::sharedGameState()->getUser()->setLevel(1);
  TKUIExpansion* sprite = land(kUnlockableLand, makeGridPoint(10, 10));
  ASSERT_TRUE(sprite->handelClickOnObject());
  ASSERT_TRUE(storage()->addItem(kBread, 5));
  ASSERT_TRUE(storage()->addItem(kFeed, 2));
  TKGameState::sharedGameState()->getUser()->setLevel(0);
  EXPECT_FALSE(sprite->getIsDeletable());
  EXPECT_FALSE(sprite->removeExpansion());
  EXPECT_EQ(storage()->getCountForKey(kBread), 5);
  EXPECT_FALSE(land(kComingSoonLand, makeGridPoint(20, 20), "soon")->getIsDeletable());
}

TEST_F(LockedLandTest, StonesShowOneOfEightPicturesAndWidenTheirWidth) {
  KWRef<TKExpansionBorder> model = KWMakeRef<TKExpansionBorder>();
  engine::RefPtr<TKUIExpansionBorder> stone =
      engine::RefPtr<TKUIExpansionBorder>::adopt(new TKUIExpansionBorder(model.get(), engine::Point(0, 0)));
  EXPECT_EQ(stone->getExpansionBorderType(), kExpansionBorder3);
  for (int n = 0; n < 8; ++n) {
    // Widths run from 4 to 11, so the eight pictures differ in size as well as in name.
    engine::RenderTexture* picture = engine::RenderTexture::create(4 + n, 4);
    ASSERT_TRUE(picture->saveToFile(app.folder() + "stone_" + std::to_string(n) + ".png"));
  }
  auto endsWith = [](const std::string& text, const std::string& end) {
    // The length check must come first: with a shorter text the unsigned subtraction would wrap
    // round to a huge position.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  std::set<std::string> shown;
  for (long seed = 1; seed <= 40; ++seed) {
    os::srand48(seed);
    const long expected = os::lrand48() % 8;
    // Seeding again rewinds the generator, so the stone's first draw equals the one just taken. A
    // draw of 13, for example, gives 13 % 8 = 5 and must show stone_5.png.
    os::srand48(seed);
    stone->setRandomBorderImage(kExpansionBorder1);
    ASSERT_NE(stone->getImage()->getTexture(), nullptr);
    shown.insert(stone->getImage()->getTexture()->getPath());
    EXPECT_TRUE(endsWith(stone->getImage()->getTexture()->getPath(), "/stone_" + std::to_string(expected) + ".png"))
        << stone->getImage()->getTexture()->getPath();
  }
  // The set keeps distinct paths only, so eight entries prove that the 40 seeds reached every
  // picture.
  EXPECT_EQ(shown.size(), 8u);
  EXPECT_EQ(stone->getExpansionBorderType(), kExpansionBorder1);
  const engine::Size picture = stone->getImage()->getContentSize();
  // The width grows by the factor 1.667 and the height stays: a picture 8 wide gives 8 + 5.336 =
  // 13.336. The sum is computed in double, hence the cast before the float comparison.
  EXPECT_FLOAT_EQ(stone->getObjContentSize().width, static_cast<float>(picture.width + picture.width * 0.667));
  EXPECT_EQ(stone->getObjContentSize().height, picture.height);
}

}  // namespace
}  // namespace farmobjects
