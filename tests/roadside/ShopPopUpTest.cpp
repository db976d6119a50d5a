// The roadside shop popup and its slot cells on the farm scene: the table and its scrolling, the
// friends strip, slots unlocked by friends, buying on a neighbour's farm, collecting a sale, the
// looks of a cell by status and side, and closing while a touch is down.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopTVCell.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "PurchaseFixture.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "virtual_goods/VGUtil.h"

namespace stalltest {
namespace {

// Opens the stall popup on a headless farm scene, touches it at screen points and reads the
// outcome from its widgets, the slots, the player's coins, the changes kept for the next post and
// the recorded requests. The order is fixed: make friends if needed, load or visit a stall, place
// its sprite, then open the popup, which takes the sprite and can add slots as it opens. A test
// that changes farms closes the popup and places the new stall's sprite before it opens again. The
// tests of a cell's looks skip the popup and fill a single cell from a slot.
constexpr const char* kBuyer = R"(, "buyer_id": "b9", "buyer_name": "Bo", "buyer_facebook_id": "")";

// Edits the default stall's text, which must contain the count exactly as written in from. If that
// text changed, find would return npos and replace would throw std::out_of_range.
std::string stallWithSlots(int slots) {
  std::string stall = stallJson();
  const std::string from = "\"available_slots\": 3";
  stall.replace(stall.find(from), from.size(), "\"available_slots\": " + std::to_string(slots));
  return stall;
}

// Adds the stall's sprite and the popup to the purchase tests' player, barn and partner SDK
// record. The sprite is held here so that it outlives each popup opened on it.
class ShopPopUpTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    // The stall's intro was seen, so its box takes no taps.
    player()->updateTutorialFlag2(player()->getTutorialFlag2() | (1 << (kTutorialStepRoadsideShopIntro - 32)));
  }
  // Goes from the top down: the popups opened on the sprite, then the sprite, and the base fixture
  // last, because it purges the storage and analytics managers.
  void TearDown() override {
    if (TKPopUpManager* popups = state()->getPopUpManager()) popups->removeAllPopUps();
    if (m_stall) m_stall->removeFromParentAndCleanup(true);
    m_stall = engine::RefPtr<TKUIRoadsideShop>();
    PurchaseTest::TearDown();
  }
  // The stall sprite of the farm on screen, on the farm layer.
  TKUIRoadsideShop* place() {
    // Tests call this again after they load another stall, so the old stall's sprite has to leave
    // the farm layer first.
    if (m_stall) m_stall->removeFromParentAndCleanup(true);
    auto* sprite = dynamic_cast<TKUIRoadsideShop*>(
        TKUIObjectFactory::createUIObjectFromModelR(stallModel(), controller->getBackgroundTMXLayer()));
    // adopt takes over the reference the factory hands out, so m_stall keeps the sprite alive
    // whether or not it is on the layer.
    m_stall = engine::RefPtr<TKUIRoadsideShop>::adopt(sprite);
    controller->getMainLayer()->addChild(sprite);
    return sprite;
  }
  // Puts the slots in directly, without a fetch. A failed ASSERT leaves only this helper, not the
  // test that called it.
  static void fillSlots(const std::string& items) {
    KWRef<KWMap> holder = listOf(items);
    ASSERT_TRUE(shops()->loadFromServer(list(holder)));
  }
  // Opens the popup as the stall's tap does.
  TKRoadSideShopLayer* open(int index = 0) {
    TKRoadSideShopLayer* shop = TKRoadSideShopLayer::getInstance(m_stall.get(), index);
    // An EXPECT with a return, as ASSERT cannot be used in a function that returns a value.
    // Callers must check for null themselves.
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    // shopOpen() finds the popup by this tag, so it must be set here.
    shop->setTag(kPopUpTagRoadsideShop);
    state()->getPopUpManager()->addAndShowPopUp(shop);
    app.step();
    return shop;
  }
  static bool shopOpen() {
    return TKControlLayer::existingControlLayer()->getChildByTag(kPopUpTagRoadsideShop) != nullptr;
  }
  // Friends in list order: made in the game (relation 7) unless another relation is given, with no
  // Facebook id unless one is given.
  static void makeFriends(const std::vector<std::string>& ids, const std::string& facebookId = "",
                          int relation = 7) {
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
    std::string links;
    // Counts up for each friend, giving 101, 102 and so on, so friends with the same relation
    // still get different social ids.
    int social = 100;
    for (const std::string& id : ids) {
      links += std::string(links.empty() ? "" : ",") + R"({"cid": ")" + id + R"(", "user_name": "Name )" + id +
               R"(", "level": 5, "facebook_id": ")" + facebookId +
               R"(", "timestamp": 1, "relation": )" + std::to_string(relation) + R"(, "social_id": )" +
               std::to_string(++social) + "}";
    }
    KWRef<KWMap> holder = listOf(links);
    TKSocialManagerTwo::getSharedInstance()->populateSocialTable(list(holder));
  }
  // Gives null for a cell the table has not built, such as one past its visible width, so callers
  // check the result.
  static TKRoadSideShopTVCell* cellAt(TKRoadSideShopLayer* shop, int index) {
    return dynamic_cast<TKRoadSideShopTVCell*>(shop->getTableView()->cellAtIndex(static_cast<unsigned int>(index)));
  }
  // The centre of the table's cell on the screen.
  engine::Point cellPoint(TKRoadSideShopLayer* shop, int index) {
    // Asks the cell itself for the point, so the result follows the table's scroll offset.
    TKRoadSideShopTVCell* cell = cellAt(shop, index);
    EXPECT_NE(cell, nullptr) << index;
    return cell ? cell->convertToWorldSpace(engine::Point(kCellWidthHalf, kCellHeightHalf)) : engine::Point();
  }
  void tapCell(TKRoadSideShopLayer* shop, int index) { app.tap(cellPoint(shop, index)); }
  // Returns a count and not just whether the event was sent, because two slots added at once must
  // give two events.
  size_t eventsNamed(const std::string& id) {
    size_t n = 0;
    for (const std::string& each : events()) n += each == id;
    return n;
  }

  engine::RefPtr<engine::Node> cellWaitingForAPicture() {
    // This cell is in no table. The reference returned to the caller is what keeps it alive, so
    // the caller decides when it goes.
    TKRoadSideShopTVCell* cell = TKRoadSideShopTVCell::getInstance();
    if (!cell) return {};
    cell->setUserFacebookImage("fbBo", "b9");
    // Proves that the cell is really waiting. Without a registration there would be nothing to
    // withdraw, and the test that uses this would pass for no reason.
    EXPECT_TRUE(TKProfileImageManager::sharedInstance()->hasRegistration(cell->getPictureTag()));
    return engine::RefPtr<engine::Node>::retain(cell);
  }
  engine::RefPtr<engine::Node> popUpWaitingForAPicture() {
    // The friends need a Facebook id, or the strip would have no picture to wait for, and they
    // must exist before the popup opens.
    makeFriends({"A", "B"}, "fbFriend");
    if (!loadOwnStall()) return {};
    place();
    TKRoadSideShopLayer* shop = open();
    EXPECT_FALSE(TKProfileImageManager::sharedInstance()->waitingTags("fbFriend").empty());
    return engine::RefPtr<engine::Node>::retain(shop);
  }

  // Half of a cell of 180 by 220; the scroll offsets in the table test are multiples of the same
  // 180.
  static constexpr float kCellWidthHalf = 90;
  static constexpr float kCellHeightHalf = 110;
  engine::RefPtr<TKUIRoadsideShop> m_stall;
};

// ---- the table ----

TEST_F(ShopPopUpTest, TheTableScrollsToAnIndexFarEnoughIn) {
  ASSERT_TRUE(loadOwnStall(stallWithSlots(10)));
  place();
  struct Case {
    int index;
    float offset;  // the content offset once the scroll has run
  };
  // Index 4 scrolls by its own four cells, to -720. Index 7 would need -1260 but stops at -900,
  // and index 3 does not scroll at all.
  const Case cases[] = {{7, -5 * 180.f}, {4, -4 * 180.f}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TKRoadSideShopLayer* shop = open(c.index);
    ASSERT_NE(shop, nullptr);
    // The scroll is animated, so the offset is read only after it has had time to end.
    app.advanceSeconds(1);
    EXPECT_FLOAT_EQ(shop->getTableView()->getContentOffset().x, c.offset);
    state()->getPopUpManager()->removeAllPopUps();
  }
}

TEST_F(ShopPopUpTest, TheOwnStallEndsWithItsAddCellsAndAVisitorSeesOnlyTheSlots) {
  ASSERT_TRUE(loadOwnStall());
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->numberOfCellsInTableView(shop->getTableView()), 5u) << "three slots, friends and paid add cells";
  EXPECT_TRUE(shop->getHasFriendsAddCell());
  EXPECT_TRUE(shop->getHasPaidAddCell());
  TKRoadSideShopTVCell* friends = cellAt(shop, 3);
  ASSERT_NE(friends, nullptr);
  EXPECT_TRUE(friends->unlockMessageLabel_->isVisible());
  // The label shows the bare text keys around the number of friends needed for the next slot, here
  // 2.
  EXPECT_EQ(std::string(friends->unlockMessageLabel_->getString()), "NEED_TEXT 2FRIENDS_TO_UNLOCK");
  // The last cell lies past the table's width: asked of the table's source as a scroll would.
  auto* paid = dynamic_cast<TKRoadSideShopTVCell*>(shop->tableCellAtIndex(shop->getTableView(), 4));
  ASSERT_NE(paid, nullptr);
  EXPECT_TRUE(paid->specialCellCoinsCountLabel_->isVisible());
  EXPECT_EQ(std::string(paid->specialCellCoinsCountLabel_->getString()), "5");
  state()->getPopUpManager()->removeAllPopUps();

  // The add cells belong to the owner: the same three slots give five cells at home and three on a
  // visit.
  ASSERT_TRUE(visitWithSlots(slotJson(1, 4, 100, kBarnGood)));
  place();
  shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->numberOfCellsInTableView(shop->getTableView()), 3u);
}

TEST_F(ShopPopUpTest, FriendsMetAtOnceAddTwoSlotsWithTwoEventsAndOneStallRecord) {
  // The friends must be there before the popup opens, because opening it is what grants the slots.
  // Four friends are enough for two steps at once, so the count goes from 3 to 5.
  makeFriends({"f1", "f2", "f3", "f4"});
  ASSERT_TRUE(loadOwnStall());
  ASSERT_EQ(TKSocialManagerTwo::getSharedInstance()->getFBAndInviteFriendsCount(), 4);
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shops()->getAvaliableSlotsCount(), 5);
  // The stall model must follow the manager's list, as the model is what gets saved with the farm.
  EXPECT_EQ(stallModel()->getAvaliableSlotsCount(), 5);
  EXPECT_EQ(eventsNamed("ROADSIDEADDSLOTFRIENDS"), 2u);
  // Both slots end up in one stall record that carries the final count, 5, and not one step for
  // each slot.
  KWMap* stall = asKWMap(delta()->getGridMap()->getValueForKey("shop"));
  ASSERT_NE(stall, nullptr) << "the stall goes with the next post";
  EXPECT_EQ(stall->getIntValueForKey("available_slots", -1), 5);
}

// ---- the friends strip ----

TEST_F(ShopPopUpTest, TheStripShowsTheFriendsAroundTheFarmOnScreen) {
  makeFriends({"A", "B", "C"});
  ASSERT_TRUE(loadOwnStall());
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->getRightFriend(), nullptr);
  ASSERT_NE(shop->getLeftFriend(), nullptr);
  // At home the strip takes both ends of the list A, B, C: the first friend on the left and the
  // last on the right.
  EXPECT_EQ(shop->getRightFriend()->getUserId(), "C");
  EXPECT_EQ(shop->getLeftFriend()->getUserId(), "A");
  EXPECT_EQ(std::string(shop->leftFrindNameLabel_->getString()), "Name A");
  state()->getPopUpManager()->removeAllPopUps();

  // On A's farm (reached through the left button, index 0).
  ASSERT_TRUE(visitStall());
  // visitStall goes to n5, who is not among these friends, so the index is what puts the player on
  // A's farm. A then drops out of the strip: B, the next one, is on the left, and C stays on the
  // right.
  state()->setFriendNeighborIndex(0);
  place();
  shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getRightFriend()->getUserId(), "C");
  EXPECT_EQ(shop->getLeftFriend()->getUserId(), "B");
}

// A bot friend's id comes from the server: only letters and digits make its picture's file name,
// so an id with a path in it cannot pick a picture elsewhere (here one beside a "botx" folder).
TEST_F(ShopPopUpTest, ABotFriendsPictureNameIsBuiltOnlyFromLettersAndDigits) {
  const std::string folder = app.folder();
  // With this folder in place, "bot" + "x/../elsewhere" + ".png" is a path that leads to a real
  // file.
  std::filesystem::create_directory(folder + "botx");
  // The file is a genuine picture, so a name built from the raw id would load it and fail the
  // test, instead of ending at the default picture only because nothing was found.
  std::filesystem::copy_file(engine::FileUtils::getInstance()->fullPathForFilename("bot3.png"), folder + "elsewhere.png");
  struct Case {
    const char* id;
    const char* picture;
  };
  const Case cases[] = {{"3", "bot3.png"}, {"x/../elsewhere", "userDefaultDP.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    makeFriends({c.id, "B"}, "", kSocialRelationBot);
    ASSERT_TRUE(loadOwnStall());
    place();
    TKRoadSideShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->getRightFriend(), nullptr);
    // Makes sure the texture compared next belongs to the bot and not to friend B.
    ASSERT_EQ(shop->getRightFriend()->getUserId(), c.id);
    EXPECT_EQ(shop->rightFriendDP_->getTexture(), TKUtil::textureFromFile(c.picture));
    state()->getPopUpManager()->removeAllPopUps();
    // Removes this case's bot, so the next case works with its own friends only.
    TKSocialManagerTwo::getSharedInstance()->deleteAllSocialUsers();
    app.step();
  }
}

TEST_F(ShopPopUpTest, TheOnlyFriendBeingVisitedLeavesTheStripEmpty) {
  // n5 is also the farm being visited. The strip does not offer the farm already on screen, which
  // leaves nobody for either side.
  makeFriends({"n5"});
  ASSERT_TRUE(visitStall());
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->leftFriendNode->isVisible());
  EXPECT_FALSE(shop->rightFriendNode->isVisible());
}

// ---- buying and collecting ----

TEST_F(ShopPopUpTest, ABuyOnANeighboursStallPaysStoresEmptiesAndPostsOnce) {
  // The slot offers five of the good for 40 coins, so 100 coins become 60 and the barn gains 5.
  // The good unlocks at level 3, which the player's level 5 passes.
  ASSERT_TRUE(visitWithSlots(slotJson(0, 2, 100, kBarnGood)));
  player()->setCoins(100);
  player()->setLevel(5);
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  tapCell(shop, 0);
  EXPECT_EQ(player()->getCoins(), 60);
  EXPECT_EQ(storage()->getCountForKey(kBarnGood), 5);
  EXPECT_EQ(statusAt(0), kShopSlotStatusEmpty);
  EXPECT_EQ(fetchesTo("/shop/purchase").size(), 1u);
  // The emptied slot is not bought twice.
  tapCell(shop, 0);
  EXPECT_EQ(fetchesTo("/shop/purchase").size(), 1u);
  EXPECT_EQ(player()->getCoins(), 60);
}

TEST_F(ShopPopUpTest, ABuyNeedsTheLevelAndTheCoins) {
  struct Case {
    const char* why;
    int level;
    int coins;
  };
  // Each case breaks one condition only: level 2 is one below the good's level 3 with coins to
  // spare, and 39 coins are one short of the price of 40 at a sufficient level.
  const Case cases[] = {{"below the good's level", 2, 100}, {"coins short", 5, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(visitWithSlots(slotJson(0, 2, 100, kBarnGood)));
    player()->setCoins(c.coins);
    player()->setLevel(c.level);
    place();
    TKRoadSideShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 0);
    EXPECT_EQ(player()->getCoins(), c.coins);
    EXPECT_EQ(statusAt(0), kShopSlotStatusAdvertised);
    // The record covers the whole test, so it also shows that no earlier case sent a purchase.
    EXPECT_TRUE(fetchesTo("/shop/purchase").empty());
    state()->getPopUpManager()->removeAllPopUps();
  }
}

TEST_F(ShopPopUpTest, ASoldSlotPaysOnceEvenWhenTheServerReportsItAgain) {
  ASSERT_TRUE(loadOwnStall());
  // The text is kept, as the very same report is sent again after the sale has been collected.
  const std::string sold = slotJson(1, 3, 100, kBarnGood, kBuyer);
  fillSlots(sold);
  player()->setCoins(10);
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  tapCell(shop, 1);
  // The 10 coins plus the price of 40.
  EXPECT_EQ(player()->getCoins(), 50);
  EXPECT_EQ(statusAt(1), kShopSlotStatusEmpty);
  KWArray* removed = asKWArray(delta()->getDeleteDelatMap()->getValueForKey("shop_items"));
  ASSERT_NE(removed, nullptr) << "the collected slot is removed with the next post";
  // The slot at position 1 has the cid "2", and that is how the removal names it in the next post.
  EXPECT_EQ(asKWMap(removed->getValueAtIndex(0))->getStringValueForKey("cid", ""), "2");

  // The same sale reported once more changes nothing and pays nothing.
  KWRef<KWMap> again = listOf(sold);
  // Position and created-at still match the collected sale, but the slot is empty now. Were the
  // report applied, the slot would be sold again and the tap below would pay a second 40 coins.
  shops()->updateFromServer(list(again));
  EXPECT_EQ(statusAt(1), kShopSlotStatusEmpty);
  tapCell(shop, 1);
  EXPECT_EQ(player()->getCoins(), 50);
}

// ---- closing ----

TEST_F(ShopPopUpTest, ACloseWhileAnotherTouchIsDownIsForgotten) {
  ASSERT_TRUE(loadOwnStall());
  place();
  TKRoadSideShopLayer* shop = open();
  ASSERT_NE(shop, nullptr);
  // Both points are taken while the popup is at rest, before any touch starts.
  const engine::Point cross = app.centreOf(shop->crossButtonSp_.get());
  const engine::Point title = app.centreOf(shop->titleLabel_.get());
  // The numbers 1 and 2 are touch ids, so this finger stays down through the whole tap on the
  // cross.
  app.press(title, 1);
  app.tap(cross, 2);
  EXPECT_TRUE(shopOpen()) << "a touch of the popup is still down";
  // Letting go of the first finger must not carry out the earlier close: it was dropped and not
  // put off. Only a fresh tap with no other touch down closes the popup.
  app.release(title, 1);
  EXPECT_TRUE(shopOpen()) << "the close press was forgotten";
  app.tap(cross);
  EXPECT_FALSE(shopOpen());
  // The manager keeps its own flag for an open shop, which has to be cleared along with the popup.
  EXPECT_FALSE(shops()->getIsRoadSideShopOpened());
}

// ---- the cell's looks ----

TEST_F(ShopPopUpTest, ACellLooksByStatusAndSide) {
  // Status is the number the server sends: 1 empty, 2 advertised, 3 sold, 4 on sale without an
  // advert. The flags tell which parts of the cell must be visible.
  struct Case {
    const char* why;
    bool visit;
    int status;
    int level;
    bool news, icon, price, sold, createSale, lock;
  };
  // The side matters as much as the status. The advert mark and the sold label show only to the
  // owner, and a sold slot looks empty to a visitor. The lock is for visitors alone: the owner at
  // level 1 sees none on a good of level 3, while a visitor at level 2 does.
  const Case cases[] = {
      {"own empty", false, 1, 5, false, false, false, false, true, false},
      {"visited empty", true, 1, 5, false, false, false, false, false, false},
      {"own advertised", false, 2, 1, true, true, true, false, false, false},
      {"visited advertised", true, 2, 5, false, true, true, false, false, false},
      {"visited advertised above the level", true, 2, 2, false, true, true, false, false, true},
      {"visited unadvertised above the level", true, 4, 2, false, true, true, false, false, true},
      {"own sold", false, 3, 5, false, true, true, true, false, false},
      {"visited sold", true, 3, 5, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Setting the mode is enough, without a real visit, because the cell takes its side from the
    // game mode.
    state()->setGameMode(c.visit ? kGameModeVisitingNeighbour : kGameModeOwnFarm);
    player()->setLevel(c.level);
    KWRef<TKShopSlotModel> slot = KWMakeRef<TKShopSlotModel>();
    // Only a sold slot is given a buyer, as a sale without one would be refused.
    KWRef<KWMap> map = parse(slotJson(0, c.status, 100, kBarnGood, c.status == 3 ? kBuyer : ""));
    ASSERT_TRUE(slot->populate(map.get()));
    TKRoadSideShopTVCell* cell = TKRoadSideShopTVCell::getInstance();
    ASSERT_NE(cell, nullptr);
    cell->updateCell(slot.get());
    EXPECT_EQ(cell->newsSp_->isVisible(), c.news);
    EXPECT_EQ(cell->itemIconSp_->isVisible(), c.icon);
    EXPECT_EQ(cell->coinsCountLabel_->isVisible(), c.price);
    EXPECT_EQ(cell->soldLabel_->isVisible(), c.sold);
    EXPECT_EQ(cell->CreateNewSaleLabel_->isVisible(), c.createSale);
    EXPECT_EQ(cell->lockedItemBg_->isVisible(), c.lock);
    if (c.lock) {
      EXPECT_EQ(std::string(cell->lockItemLabel_->getString()), "UNLOCK_AT_LEVEL_WITH_NEW_LINE 3");
    }
    if (c.price) {
      EXPECT_EQ(std::string(cell->coinsCountLabel_->getString()), "40");
    }
  }
  // The last case leaves the game in visiting mode, so the own farm is set again.
  state()->setGameMode(kGameModeOwnFarm);
}

TEST_F(ShopPopUpTest, ASoldCellShowsTheBuyersStandInAndAnUnknownGoodNoPicture) {
  TKRoadSideShopTVCell* cell = TKRoadSideShopTVCell::getInstance();
  ASSERT_NE(cell, nullptr);
  engine::Texture2D* standIn = TKUtil::textureFromFile("userDefaultDP.png");
  // If the file were missing, a cell without a texture would compare equal to null and pass the
  // check below.
  ASSERT_NE(standIn, nullptr);
  KWRef<TKShopSlotModel> sold = KWMakeRef<TKShopSlotModel>();
  KWRef<KWMap> map = parse(slotJson(0, 3, 100, kBarnGood, kBuyer));
  ASSERT_TRUE(sold->populate(map.get()));
  cell->updateCell(sold.get());
  EXPECT_EQ(cell->itemIconSp_->getTexture(), standIn) << "no Facebook id: the default picture";
  EXPECT_EQ(std::string(cell->buyerNameLabel_->getString()), "Bo");
  EXPECT_EQ(cell->getPictureTag(), -1);
  // Slot and cell are both used again, so the picture and data of the first buyer must be fully
  // replaced. The id "55" picks the file bot55.png.
  KWRef<KWMap> fromBot = parse(slotJson(0, 3, 100, kBarnGood, R"(, "buyer_id": "55", "buyer_name": "Bot")"));
  ASSERT_TRUE(sold->populate(fromBot.get()));
  cell->updateCell(sold.get());
  EXPECT_EQ(cell->itemIconSp_->getTexture(), TKUtil::textureFromFile("bot55.png")) << "a bot buyer's own picture";
  EXPECT_NE(cell->itemIconSp_->getTexture(), standIn);

  KWRef<TKShopSlotModel> unknown = KWMakeRef<TKShopSlotModel>();
  // The map is complete and the slot accepts it; only the catalogue lacks the good. The icon is
  // then hidden, so no picture of another good can stay on show.
  KWRef<KWMap> other = parse(slotJson(0, 2, 100, "9_9_9"));
  ASSERT_TRUE(unknown->populate(other.get()));
  cell->updateCell(unknown.get());
  EXPECT_FALSE(cell->itemIconSp_->isVisible());
}

// A cell or the popup going after the pictures manager was purged (as at shutdown) withdraws
// nothing and makes no new manager that nothing would purge.
TEST_F(ShopPopUpTest, PictureWaitersGoingAfterThePicturesManagerMakeNoNewOne) {
  // The waiter is a function and not a finished node, so that each case makes its own after the
  // previous case has purged the pictures manager.
  struct Case {
    const char* what;
    std::function<engine::RefPtr<engine::Node>()> waiter;
  };
  const Case cases[] = {
      {"a sold cell with a buyer's picture", [this] { return cellWaitingForAPicture(); }},
      {"the popup with a friend's picture", [this] { return popUpWaitingForAPicture(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Holds the node until the end of this block, so it is still waiting when the manager is
      // purged and goes only afterwards. That is the order under test.
      engine::RefPtr<engine::Node> waiter = c.waiter();
      ASSERT_TRUE(waiter);
      TKProfileImageManager::purgeSharedInstance();
      // Takes the popup off the screen, or the popup manager would keep it alive beyond the block.
      state()->getPopUpManager()->removeAllPopUps();
    }
    app.step();
    // existingInstance() only looks. Asking sharedInstance() here would itself make the manager
    // whose absence is being checked.
    EXPECT_EQ(TKProfileImageManager::existingInstance(), nullptr);
  }
}

}  // namespace
}  // namespace stalltest
