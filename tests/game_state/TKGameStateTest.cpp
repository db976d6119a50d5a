// The game state's own rules: client ids, the posting brackets, the post timers, obstacle tool
// counts and the tear-down of a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKPostingHold.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/UI/MessageUI/TKMessageController.h"
#include "Classes/UI/MoleMine/TKMoleMineManager.h"
#include "Classes/UI/MysteryBox/TKMysteryBoxManager.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/RateUs/TKRateUsManager.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "Classes/Social/TKSocialQuestManager.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/TimedOffer/TKTimedOfferManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/VideoAds/TKVideoAdsTicketManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "platform/engine/Director.h"

namespace {

// Drives the shared TKGameState through its public calls and checks counters, timers and reference
// counts from outside. The tests reach the instance through state(), which gives a new object
// after a purge or a flush, so a pointer kept across those calls still means the old one. Posting
// brackets are counted on that instance, so a test that opens one also has to close it. The two
// tear-down tests take an extra reference to the managers before the state lets go of them and
// read the counts afterwards.
class TKGameStateTest : public gamestatetests::GameStateTest {
 protected:
  void TearDown() override {
    GameStateTest::TearDown();
    // Some tests create the Director. It goes after the base tear-down, so the next test does not
    // meet the same instance.
    engine::Director::destroyInstance();
  }
};

// Asked for again at each use, because the instance behind it changes with a purge or a flush.
TKGameState* state() { return TKGameState::sharedGameState(); }

TEST_F(TKGameStateTest, ClientIdsNumberTheChosenUsersObjects) {
  TKUser* user = state()->getUser();
  // The parsed map comes with one reference for the caller; adopt takes it over without retaining
  // again.
  KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"cid": "a", "coins": 1, "bucks": 1, "level": 1, "obj_max_id": 4, "tutorial_step": 0,)"
      R"( "tutorial_substep": 0})"));
  user->loadFromServerMap(record.get());
  ASSERT_EQ(user->getUserId(), "a");
  // Set by hand, so the ids below do not depend on what the load made of obj_max_id.
  user->setObjectMaxId(4);
  // An id is the user id, an underscore and the current counter, which then goes up by one: 4
  // gives a_4, 5 gives a_5, and 6 is left for the next object.
  EXPECT_EQ(state()->getClientId(false), "a_4");
  EXPECT_EQ(state()->getClientId(false), "a_5");
  EXPECT_EQ(user->getObjectMaxId(), 6);

  // The visit user record exists from the first load until the visit is reset.
  EXPECT_EQ(state()->getClientId(true), "");
  state()->initializeManagers();
  const std::string visiting = state()->getClientId(true);
  EXPECT_FALSE(visiting.empty());
  // An id given out for a visit leaves the player's own counter alone.
  EXPECT_EQ(user->getObjectMaxId(), 6);
  state()->resetNeighborGameState();
  EXPECT_EQ(state()->getClientId(true), "");
}

TEST_F(TKGameStateTest, PostingBracketsNestUntilTheOuterResume) {
  TKGameState* s = state();
  EXPECT_EQ(s->getPostDataStatus(), tk_kPostDataStatusIdle);
  // Two stops need two resumes. The depth runs 1, 2, 1, 0, and the status stays disabled until it
  // is back at 0.
  s->stopPosting();  // an outer flow
  s->stopPosting();  // a step inside it
  s->resumePosting();
  EXPECT_TRUE(s->isPostingDisabled()) << "the inner resume must not end the outer bracket";
  EXPECT_EQ(s->getPostDataStatus(), tk_kPostDataStatusDisabled);
  s->resumePosting();
  EXPECT_FALSE(s->isPostingDisabled());
  EXPECT_EQ(s->getPostDataStatus(), tk_kPostDataStatusIdle);
}

TEST_F(TKGameStateTest, AResumeWithoutAStopIsIgnored) {
  TKGameState* s = state();
  // Nothing is open here. If the two resumes counted down to -2, the single stop below would only
  // bring the depth to -1 and posting would go on.
  s->resumePosting();
  s->resumePosting();
  EXPECT_FALSE(s->isPostingDisabled());
  // Not below zero: the next bracket still holds posting.
  s->stopPosting();
  EXPECT_TRUE(s->isPostingDisabled());
  s->resumePosting();
  EXPECT_FALSE(s->isPostingDisabled());
}

TEST_F(TKGameStateTest, APostingHoldClosesOnceWhicheverWayItEnds) {
  TKGameState* s = state();
  {
    // The inner scope lets the hold's destructor run while the same game state is still there to
    // be asked.
    TKPostingHold hold;
    hold.hold();
    hold.hold();  // a second open of the same hold adds nothing
    EXPECT_TRUE(hold.isHeld());
    // This makes the depth 2: one from the hold, despite its two calls, and one from here. The two
    // releases then take off one together, and the resume below ends the last bracket. A hold that
    // counted twice on either side would fail one of the checks.
    s->stopPosting();  // another flow's bracket
    hold.release();
    hold.release();
    EXPECT_FALSE(hold.isHeld());
    EXPECT_TRUE(s->isPostingDisabled()) << "the other flow's bracket stays";
    s->resumePosting();
    EXPECT_FALSE(s->isPostingDisabled());

    // A released hold can be opened again. It is left open here so that the destructor has to
    // close it.
    hold.hold();
    EXPECT_TRUE(s->isPostingDisabled());
  }
  EXPECT_FALSE(s->isPostingDisabled()) << "the owner went: its hold is closed";

  // A hold taken before a restart leaves the fresh game state alone.
  TKPostingHold old;
  old.hold();
  // The instance that counted this hold's bracket is dropped while the hold still believes it is
  // open.
  TKGameState::purgeSharedInstance();
  TKGameState* fresh = state();
  EXPECT_FALSE(fresh->isPostingDisabled());
  // Gives the fresh state a bracket of its own. If old.release() wrongly resumed the new instance,
  // the depth would fall from 1 to 0 and the next check would fail.
  fresh->stopPosting();
  old.release();
  EXPECT_TRUE(fresh->isPostingDisabled());
  fresh->resumePosting();
}

TEST_F(TKGameStateTest, PostMechanismStartsEachTimerOnceAndStopsBoth) {
  engine::Director::getInstance();
  TKGameState* s = state();
  s->startPostMechanism();
  // After two starts, the one stop below must still be enough to leave both timers off.
  s->startPostMechanism();
  EXPECT_TRUE(s->isFileWriteTimerScheduled());
  EXPECT_TRUE(s->getGameStateHandler()->isPostTimerRunning());
  s->stopPostMechanism();
  EXPECT_FALSE(s->isFileWriteTimerScheduled());
  EXPECT_FALSE(s->getGameStateHandler()->isPostTimerRunning());
}

TEST_F(TKGameStateTest, ObstacleToolCountsAreNeverNegative) {
  // A negative count reads back as 0, while the 2 given for the dynamite is kept as it is.
  state()->setConsumedAxeCount(-3);
  state()->setConsumedDynamiteCount(2);
  EXPECT_EQ(state()->getConsumedAxeCount(), 0);
  EXPECT_EQ(state()->getConsumedDynamiteCount(), 2);
}

// Holds one extra reference to every object the game state owns, so the test sees how many
// references the flush gave back.
struct Held {
  // Named in the failure message, since one loop checks the whole list.
  const char* name;
  // Reads the count at the time of the call, so it can be set up before the flush and asked after
  // it.
  std::function<int()> count;
  // Gives the extra reference back. Call it once, after the last use of count, because the object
  // may be freed by it.
  std::function<void()> release;
};

// For classes that report their count through getReferenceCount. The lambdas keep a plain pointer,
// which stays valid because of the retain taken first. The object must not be null.
template <class T>
Held hold(const char* name, T* object) {
  object->retain();
  return {name, [object] { return static_cast<int>(object->getReferenceCount()); },
          [object] { object->release(); }};
}

// The same for classes whose count is read with getRetainCount.
template <class T>
Held holdObject(const char* name, T* object) {
  object->retain();
  return {name, [object] { return static_cast<int>(object->getRetainCount()); }, [object] { object->release(); }};
}

TEST_F(TKGameStateTest, FlushReleasesEveryManagerOnceAndForgetsTheInstance) {
  engine::Director::getInstance();
  TKGameState* s = state();
  // Has to come before the list is built, as the hold helpers call retain on each pointer
  // unchecked.
  s->initializeManagers();
  s->startPostMechanism();
  std::vector<Held> held = {
      holdObject("user", s->getUser()),
      holdObject("user state", s->getUserStats()),
      holdObject("farm", s->getFarmManager()),
      holdObject("gift", s->getGiftManager()),
      hold("award", s->getAwardManager()),
      hold("quest", s->getQuestManager()),
      hold("popup", s->getPopUpManager()),
      hold("orders", s->getOrdersManager()),
      holdObject("animal", s->getAnimalManager()),
      hold("rate us", s->getRateUsManager()),
      hold("tutorial", s->getTutorialManager()),
      hold("mole mine", s->getMoleMineManager()),
      hold("newspaper", s->getNewsPaperManager()),
      hold("inventory", s->getInventoryManager()),
      hold("post handler", s->getGameStateHandler()),
      holdObject("message", s->getMessageController()),
      hold("visitor", s->getNPCVisitorManager()),
      hold("mystery box", s->getMysteryBoxManager()),
      hold("train", s->getTrainOrdersManager()),
      hold("social quest", s->getSocialQuestManager()),
      hold("tree revival", s->getTreeRevivalManager()),
      holdObject("maker output", s->getMakerOutputManager()),
      hold("special offer", s->getSpecialOfferManager()),
      hold("mystery offer", s->getMysteryOfferManager()),
      hold("roadside shop", s->getRoadsideShopMananger()),
      hold("shop purchase", s->getShopStateManager()),
      holdObject("maker operation", s->getMakerOperationManager()),
      hold("item sale", s->getSpecialItemsSaleManager()),
      hold("visit manager", s->getNeighborManager()),
  };
  // The extra reference in the list keeps the handler alive past the flush, so its timer can still
  // be asked about.
  TKGameStateHandler* handler = s->getGameStateHandler();

  s->flushGameState();
  // The 1 is the test's own reference. A higher count would mean that something still holds the
  // manager.
  for (const Held& h : held) EXPECT_EQ(h.count(), 1) << h.name;
  EXPECT_FALSE(handler->isPostTimerRunning());
  // The flush empties the state and forgets it as the shared instance but does not free it, so s
  // can still be read until the release below.
  EXPECT_FALSE(s->isFileWriteTimerScheduled());
  EXPECT_EQ(s->getUser(), nullptr);
  EXPECT_EQ(s->getFarmManager(), nullptr);
  EXPECT_EQ(s->getPopUpManager(), nullptr);
  // The default of 0 differs from -1, so a key that was not written cannot pass.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getIntForKey("gameloaded", 0), -1);

  // Fetched while s is still alive: two live objects cannot share an address, which is what makes
  // the comparison below meaningful.
  TKGameState* next = state();
  EXPECT_NE(next, s);
  EXPECT_NE(next->getPopUpManager(), nullptr);
  s->release();  // the restart's own release of the flushed state
  for (const Held& h : held) h.release();
}

TEST_F(TKGameStateTest, ReleasingTheStateWithoutFlushReleasesEverything) {
  TKGameState* s = state();
  s->initializeManagers();
  // Three of these are not in the list of the flush test; the visit manager is in both.
  std::vector<Held> held = {hold("voucher", s->getVoucherManager()), hold("ranks", s->getPlayerRankManager()),
                            hold("video ticket", s->getVideoAdsTicketManager()),
                            hold("visit manager", s->getNeighborManager())};
  // No flush comes first, so the purge alone has to give the references back. From here on s is
  // not used.
  TKGameState::purgeSharedInstance();
  for (const Held& h : held) EXPECT_EQ(h.count(), 1) << h.name;
  for (const Held& h : held) h.release();
}

}  // namespace
