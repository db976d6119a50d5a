// The storage wrapper's capacity test, the full message (bubble or popup, with its event), the
// fly-in and falling-count effects, and the unlocked goods list.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Farm/HelloWorld.h"
#include "StorageFixture.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/StoragePopUp/TKStorageFullPopUpLayer.h"
#include "Classes/TKControlLayer/TKUIDrop.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"

namespace storagetest {
namespace {

// The tests fill the barn or silo of StorageTest, each with room for 10, through the shared
// wrapper and then look at the HUD, the change set and the reported events. What is selected
// decides how a refusal shows: with a maker selected it is a floating bubble, otherwise the popup
// with tag 10015.
class CentralStorageWrapperTest : public StorageTest {
 protected:
  void TearDown() override {
    // The sprite is released before the base class takes the scene and the singletons apart; as a
    // member it would otherwise live on past that.
    maker_.reset();
    StorageTest::TearDown();
  }

  // A maker sprite as the selected object.
  void selectMaker() {
    KWRef<TKObject> model = KWMakeRef<TKObject>("m1", GridPoint{4, 4}, kMakerKey, kObjectTypeMaker);
    // adopt() takes over the reference that new created instead of adding one. The member then
    // keeps the sprite alive after this helper returns, while the controller has it as its
    // selected object.
    maker_ = engine::RefPtr<TKUIObject>::adopt(new TKUIObject(model.get(), engine::Point(0, 0), 0));
    controller->setSelectedObject(maker_.get());
  }

  engine::Node* bubble() const { return hud->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag); }

  engine::RefPtr<TKUIObject> maker_;
};

TEST_F(CentralStorageWrapperTest, ExactlyTheFreeSpaceIsAddedAndOneMoreOpensTheFullPopup) {
  struct Case {
    const char* key;
    // A plain function pointer is enough because the lambdas capture nothing. The casts give both
    // lambdas the same return type, and the manager is fetched only when the case runs.
    TKStorageBaseManager* (*manager)();
    const char* section;
    int type;
    const char* event;
  } cases[] = {
      {kBarnGood, [] { return static_cast<TKStorageBaseManager*>(barnManager()); }, "barn_items", 1, "BARNFULL"},
      {kSiloGood, [] { return static_cast<TKStorageBaseManager*>(siloManager()); }, "silo_items", 2, "SILOFULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(storage()->checkAndAddItem(c.key, 10, engine::Point(5, 5), false));
    EXPECT_EQ(storage()->getCountForKey(c.key), 10);
    EXPECT_EQ(pending(c.section), std::vector<std::string>{std::string(c.key) + ":10"});
    // Exactly 10 of 10 fits: the test is on what remains after adding, so a full storage with 0
    // free is still a success.
    EXPECT_EQ(c.manager()->getAvailableStorageCount(), 0);

    // Clears the recorded calls so that events() below holds only what the refused addition
    // reports.
    script().clearCalls();
    EXPECT_FALSE(storage()->checkAndAddItem(c.key, 1, engine::Point(5, 5), false));
    EXPECT_EQ(storage()->getCountForKey(c.key), 10);
    auto* popUp = dynamic_cast<TKStorageFullPopUpLayer*>(hud->getChildByTag(10015));
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getStorageType(), c.type);
    EXPECT_EQ(events(), std::vector<std::string>{c.event});
    EXPECT_EQ(bubble(), nullptr);
    // Both cases look up the popup under the same tag, so the barn's must be gone before the
    // silo's is searched for.
    manager->removeAllPopUps();
  }
}

TEST_F(CentralStorageWrapperTest, WithAMakerSelectedTheFullMessageFloatsOnceWhileShown) {
  selectMaker();
  // Fills the barn directly, so the next single item is already one too many.
  ASSERT_TRUE(storage()->addItem(kBarnGood, 10));
  EXPECT_FALSE(storage()->checkAndAddItem(kBarnGood, 1, engine::Point(5, 5), true));
  auto* label = dynamic_cast<engine::LabelTTF*>(bubble());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::string(label->getString()), "BARN_FULL_BUBBLE_MESSAGE");
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The bubble sits at half the window width but never left of 480: a window 800 wide gives 480,
  // one 1200 wide gives 600.
  EXPECT_EQ(label->getPositionX(), std::max(window.width / 2, 480.0f));
  EXPECT_EQ(hud->getChildByTag(10015), nullptr);
  EXPECT_EQ(events(), std::vector<std::string>{"BARNFULL"});

  // While the bubble is up a second full barn shows nothing and logs nothing.
  EXPECT_FALSE(storage()->checkCapacityForItem(kBarnGood, 1, engine::Point(5, 5)));
  // The record was not cleared, so the one event is still that of the first refusal.
  EXPECT_EQ(events().size(), 1u);
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 10);
}

TEST_F(CentralStorageWrapperTest, CapacityTestRefusesBadCountsSilently) {
  struct Case {
    const char* key;
    int count;
    bool fits;
  } cases[] = {{kBarnGood, 10, true}, {kBarnGood, 0, false}, {kBarnGood, -3, false}, {kOtherGood, 1, false},
               {kNoRowKey, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
    EXPECT_EQ(storage()->checkCapacityForItem(c.key, c.count, engine::Point(1, 1)), c.fits);
    // The count passed here is bad in every case: a count below 1 is passed on as it is (-3 stays
    // -3), and a good one is replaced by 0 (10 becomes 0).
    EXPECT_FALSE(storage()->checkAndAddItem(c.key, c.count < 1 ? c.count : 0, engine::Point(1, 1), false));
  }
  // A bad count or a good without a storage is not a full storage, so neither popup nor event may
  // appear.
  EXPECT_EQ(hud->getChildByTag(10015), nullptr);
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(recordsPending());
}

TEST_F(CentralStorageWrapperTest, TakingGoodsDropsTheCountUnlessThePointIsTheOrigin) {
  ASSERT_TRUE(storage()->addItem(kBarnGood, 5));
  engine::Node* farm = controller->getMainLayer();
  // Counts the falling-count nodes among the direct children of the farm layer, where the effect
  // is added.
  auto drops = [farm] {
    int n = 0;
    for (unsigned i = 0; i < farm->getChildrenCount(); ++i) {
      if (dynamic_cast<TKUIDrop*>(farm->getChildren()->objectAtIndex(i))) ++n;
    }
    return n;
  };
  // The origin only suppresses the effect; the goods are still taken. From 5, taking 2 here and 1
  // below leaves the 2 checked at the end.
  ASSERT_TRUE(storage()->consumeItemForKey(kBarnGood, 2, engine::Point(0, 0)));
  EXPECT_EQ(drops(), 0);
  ASSERT_TRUE(storage()->consumeItemForKey(kBarnGood, 1, engine::Point(40, 30)));
  EXPECT_EQ(drops(), 1);
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 2);
}

TEST_F(CentralStorageWrapperTest, AddedGoodsFlyToTheirBuildingOnlyWhenAsked) {
  engine::Node* container = hud->getContainerNode();
  ASSERT_TRUE(storage()->checkAndAddItem(kSiloGood, 2, engine::Point(30, 30), false));
  EXPECT_EQ(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  ASSERT_TRUE(storage()->checkAndAddItem(kSiloGood, 3, engine::Point(30, 30), true));
  EXPECT_NE(container->getChildByTag(TKBezierEffectControlLayer::kIconTag), nullptr);
  // The icon is still on its way here, yet 2 + 3 are already counted, so the count does not depend
  // on the animation finishing.
  EXPECT_EQ(storage()->getCountForKey(kSiloGood), 5) << "counted before the flight";
  // The key form adds first only when asked.
  storage()->playAnimation(kSiloGood, 1, engine::Point(30, 30), false, 0.5f, false);
  EXPECT_EQ(storage()->getCountForKey(kSiloGood), 5);
  storage()->playAnimation(kSiloGood, 1, engine::Point(30, 30), false, 0.5f, true);
  EXPECT_EQ(storage()->getCountForKey(kSiloGood), 6);
  app.step(100, 50);  // every icon lands and its layer goes
}

TEST_F(CentralStorageWrapperTest, UnlockedListOfAnotherStorageIdIsEmpty) {
  // The fixture's buildings have the ids "3" and "2", so "7" matches neither. The caller owns the
  // returned array, hence adopt(), and it must be empty rather than null.
  KWRef<KWArray> none = KWRef<KWArray>::adopt(storage()->getUnlockedStorageItemModelsTillLevelR(50, "7"));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->count(), 0);
}

}  // namespace
}  // namespace storagetest
