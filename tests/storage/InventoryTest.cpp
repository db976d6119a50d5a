// The inventory: its limit, forced additions, taking, loading and the entry's forms.
#include <gtest/gtest.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "StorageFixture.h"
#include "Classes/Storage/TKInventoryItemModel.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "platform/engine/LabelTTF.h"

namespace storagetest {
namespace {

// The tests use the inventory of the shared game state and see its effects in three places: the
// counts, the floating message read by bubble(), and the change set read by pending(). load()
// stands in for the server's data.
class InventoryTest : public StorageTest {
 protected:
  TKInventoryManager* inventory() { return TKGameState::sharedGameState()->getInventoryManager(); }
  engine::LabelTTF* bubble() const {
    // dynamic_cast passes a null child through, so this gives null when no message is shown.
    return dynamic_cast<engine::LabelTTF*>(hud->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
  }
  bool load(const std::string& array) {
    // The array is wrapped in an object because the parser returns a map. The holder owns the
    // parsed tree, so it has to live until loadFromServer() returns.
    KWRef<KWMap> holder = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString("{\"a\":" + array + "}"));
    return inventory()->loadFromServer(dynamic_cast<KWArray*>(holder->getValueForKey("a")));
  }
};

TEST_F(InventoryTest, LimitRefusesUnforcedAdditionsWithTheFloatingMessage) {
  ASSERT_TRUE(inventory()->addItemForKey("1_1_1", 98, engine::Point(10, 10), true));
  // 98 + 2 = 100 is refused while 98 + 1 = 99 passes below, so 99 is the highest total an unforced
  // addition can reach.
  EXPECT_FALSE(inventory()->addItemForKey("1_1_2", 2, engine::Point(10, 10), false));
  EXPECT_EQ(inventory()->getTotalInventoryCount(), 98);
  EXPECT_FALSE(inventory()->isItemExistInInventory("1_1_2"));
  ASSERT_NE(bubble(), nullptr);
  EXPECT_EQ(std::string(bubble()->getString()), "INVENTORY_MAX_LIMIT");

  EXPECT_TRUE(inventory()->addItemForKey("1_1_2", 1, engine::Point(10, 10), false));
  // A forced addition ignores the limit and takes the total from 99 to 104. After that even a
  // single unforced item is refused.
  EXPECT_TRUE(inventory()->addItemForKey("1_1_2", 5, engine::Point(10, 10), true));
  EXPECT_EQ(inventory()->getTotalInventoryCount(), 104);
  EXPECT_FALSE(inventory()->addItemForKey("1_1_3", 1, engine::Point(10, 10), false));
  // The change set holds one entry per key with its current count, not one per addition: 1 and 5
  // are filed as 1_1_2:6.
  EXPECT_EQ(pending("inventory"), (std::vector<std::string>{"1_1_1:98", "1_1_2:6"}));
}

TEST_F(InventoryTest, TakingTheWholeCountLeavesAZeroEntry) {
  ASSERT_TRUE(inventory()->addItemForKey("1_1_1", 2, engine::Point(0, 0), false));
  // Asking for 3 of 2 is refused as a whole; nothing is taken in part, as the next successful call
  // for 2 shows.
  EXPECT_FALSE(inventory()->consumeItemForKey("1_1_1", 3));
  EXPECT_FALSE(inventory()->consumeItemForKey("1_1_9", 1));
  ASSERT_TRUE(inventory()->consumeItemForKey("1_1_1", 2));
  EXPECT_FALSE(inventory()->isItemExistInInventory("1_1_1"));
  EXPECT_EQ(inventory()->getInventoryCountForItem("1_1_1"), 0);
  EXPECT_EQ(inventory()->getTotalInventoryCount(), 0);
  // The entry is filed with count 0 instead of being dropped, although isItemExistInInventory()
  // already reports it as missing.
  EXPECT_EQ(pending("inventory"), std::vector<std::string>{"1_1_1:0"});
}

TEST_F(InventoryTest, BadCountsChangeNothing) {
  ASSERT_TRUE(inventory()->addItemForKey("1_1_1", 2, engine::Point(0, 0), false));
  // Drops the record of the addition above, so recordsPending() below can only see the bad calls.
  TKDeltaManager::sharedDeltaManager()->resetDelta();
  for (int count : {-1, 0}) {
    SCOPED_TRACE(count);
    EXPECT_FALSE(inventory()->consumeItemForKey("1_1_1", count));
    // Forced, so the limit cannot be the reason for the refusal.
    EXPECT_FALSE(inventory()->addItemForKey("1_1_1", count, engine::Point(0, 0), true));
  }
  EXPECT_EQ(inventory()->getInventoryCountForItem("1_1_1"), 2);
  EXPECT_FALSE(recordsPending());
}

TEST_F(InventoryTest, LoadStopsAtAMalformedEntry) {
  // The second entry has no count. The load stops there without undoing the first, so 1_1_1 keeps
  // its 2 and 1_1_3 is never reached.
  EXPECT_FALSE(load(R"([{"cid":"1_1_1","count":2},{"cid":"1_1_2"},{"cid":"1_1_3","count":1}])"));
  EXPECT_EQ(inventory()->getInventoryCountForItem("1_1_1"), 2);
  EXPECT_EQ(inventory()->getInventoryCountForItem("1_1_3"), 0);
  EXPECT_FALSE(load(R"([{"cid":"","count":2}])"));
  EXPECT_TRUE(load(R"([{"cid":"1_1_1","count":5}])"));
  EXPECT_EQ(inventory()->getInventoryCountForItem("1_1_1"), 5) << "a loaded entry replaces the held one";
  // Loaded data files nothing in the change set, unlike additions made in play.
  EXPECT_FALSE(recordsPending());
}

TEST_F(InventoryTest, EntryJsonParsesBack) {
  // The key contains a quote, which would end the JSON string early if getAsJSON() did not escape
  // it.
  KWRef<TKInventoryItemModel> entry = KWMakeRef<TKInventoryItemModel>("1_1_\"x", 2);
  KWRef<KWMap> back = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(entry->getAsJSON()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getStringValueForKey("cid", ""), "1_1_\"x");
  EXPECT_EQ(back->getIntValueForKey("count", 0), 2);
}

}  // namespace
}  // namespace storagetest
