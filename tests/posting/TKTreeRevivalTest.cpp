// Tree revival records and their requests, on the manual clock against the scripted Java side:
// the record's read and request bodies, the load, the ask while posting is disabled, the end
// requests, a friend's help from a visit, the server updates and the refusals shown at the tree.
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "PostingFixture.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevival.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace postingtests {
namespace {

// Follows a tree's client id from its revival record through the manager to the request body and
// back again. Records enter by a server load or by an ask, are looked up by client id, and change
// status when the player asks, ends or helps, or when a server update arrives. A request goes out
// at once, or waits for a scheduler poll while posting is disabled, and the manager counts as busy
// during that wait. Config, game mode and pending changes are shared state, so tests put them back
// where later steps depend on them.
class TreeRevivalTest : public PostingTest {
 protected:
  TKTreeRevivalManager* revivals() { return state()->getTreeRevivalManager(); }
  TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  // The map belongs to the returned reference. In a call such as populate(map(...).get()) the
  // temporary lives until the whole expression ends, long enough for the callee to read it.
  static KWRef<KWMap> map(const std::string& json) {
    return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  }
  static KWRef<KWArray> array(const std::string& json) {
    return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
  }
  static std::string text(KWMap* m) { return m ? KWJsonUtil::getStringFromMap(m) : "(none)"; }
  // Takes over the reference that the methods ending in R hand to their caller, and releases it
  // once the text is made. Maps owned by something else must go through text() instead.
  static std::string textR(KWMap* m) { return text(KWRef<KWMap>::adopt(m).get()); }
  KWRef<TKTrees> tree(const std::string& cid) {
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    model->populate(map(R"({"cid": ")" + cid + R"(", "meta_id": "tree_apple", "pos_x": 6, "pos_y": 12})").get());
    return model;
  }
  // A failing ASSERT in a helper leaves just the helper: the failure is recorded, but the calling
  // test runs on.
  void load(const std::string& records) { ASSERT_TRUE(revivals()->loadFromServer(array(records).get())); }
  TKHelpModel* record(const std::string& cid) { return revivals()->getRevivalModelByCID(cid); }
  // Drives the scheduler by hand, so a waiting request moves on when the test says so and no real
  // time passes.
  void poll(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }
  std::string sentPath() { return lastUrl().substr(std::string(kGameServer).size()); }
  // Builds the config from the base each time, so publisher(false) drops the key again instead of
  // setting it to false.
  void publisher(bool on) {
    std::string config = postingConfig();
    if (on) config = withKey(config, "is_publisher_build", "true");
    installSharedGameConfig(config);
  }
};

TEST_F(TreeRevivalTest, PopulateNeedsTheClientIdAndTheStatus) {
  const struct {
    const char* map;
    bool ok;
    const char* helper;  // the helper name afterwards
    int status;
  } cases[] = {
      {R"({"cid": "t1", "help_status": 2, "helper_name": "Bo", "session_num": 4})", true, "Bo", 2},
      {R"({"help_status": 2, "helper_name": "Bo"})", false, "old", 1},
      // The helper fields are read before the status is found missing.
      {R"({"cid": "t1", "helper_name": "Bo"})", false, "Bo", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    KWRef<TKTreeRevival> record = KWMakeRef<TKTreeRevival>();
    // Values set beforehand show which fields a failed read has touched. Without a client id the
    // name stays "old"; with one but no status the name is already "Bo" while the status is still
    // 1.
    record->setHelperName("old");
    record->setHelpStatus(kHelpTypeAsked);
    EXPECT_EQ(record->populate(map(c.map).get()), c.ok);
    EXPECT_EQ(record->getHelperName(), c.helper);
    EXPECT_EQ(record->getHelpStatus(), c.status);
  }
  KWRef<TKTreeRevival> record = KWMakeRef<TKTreeRevival>();
  ASSERT_TRUE(record->populate(map(R"({"cid": "t1", "help_status": 2, "helper_id": "f9", "session_num": 4})").get()));
  // Fields absent from the input are written as empty strings, so the record's map has all six
  // keys. The comparison is on text and therefore depends on the key order too.
  EXPECT_EQ(textR(record->getMapR()),
            R"({"cid":"t1","help_status":2,"helper_facebook_id":"","helper_id":"f9","helper_name":"","session_num":4})");
  EXPECT_EQ(record->getObjectType(), 34);
}

TEST_F(TreeRevivalTest, RequestBodiesOfTheBaseAndTheTree) {
  KWRef<TKHelpModel> base = KWMakeRef<TKHelpModel>();
  base->setClientID("t1");
  // The base model sends its whole record for a cancel or a gift. The tree record checked below
  // replaces both with smaller bodies.
  EXPECT_EQ(textR(base->getCancelRequestDataR()), textR(base->getMapR()));
  EXPECT_EQ(textR(base->getSendGiftDataR()), textR(base->getMapR()));

  state()->getUser()->setUserName("Ann");
  for (bool pub : {false, true}) {
    SCOPED_TRACE(pub);
    publisher(pub);
    KWRef<TKTreeRevival> record = KWMakeRef<TKTreeRevival>();
    record->setClientID("t1");
    record->setHelperID("f9");
    EXPECT_EQ(textR(record->getHelpRequestDataR()), R"({"cid":"t1"})");
    // The flag for a gift already sent is added in publisher builds alone; otherwise the cancel
    // body is just the tree's id.
    EXPECT_EQ(textR(record->getCancelRequestDataR()),
              pub ? R"({"gift_already_sent":1,"tree_cid":"t1"})" : R"({"tree_cid":"t1"})");
    // The receiver is the record's helper, here still f9. This has to be checked before
    // getHelpNeighbourDataR(), which overwrites the helper with the player u77.
    EXPECT_EQ(textR(record->getSendGiftDataR()),
              R"({"voucher":{"amount":1,"receiver_id":"f9","sender_id":"u77","sender_name":"Ann"}})");
    // Helping makes the player the helper.
    KWRef<KWMap> help = KWRef<KWMap>::adopt(record->getHelpNeighbourDataR());
    EXPECT_EQ(record->getHelperID(), "u77");
    EXPECT_EQ(record->getHelperName(), "Ann");
    EXPECT_EQ(text(asKWMap(help->getValueForKey("tree_revival"))), textR(record->getMapR()));
    EXPECT_EQ(help->getValueForKey("send_helper_gift") != nullptr, pub);
  }
  // The installed config is shared, so the plain one is put back after the publisher pass.
  publisher(false);
}

TEST_F(TreeRevivalTest, LoadAddsTheGoodRecordsAfterThoseHeld) {
  load(R"([{"cid": "t0", "help_status": 1}])");
  // Two of the five elements are kept. The number 7 is no map, the third has no client id and t2
  // has no status. With t0 from the first load, which stays in front, that makes three records.
  load(R"([{"cid": "t1", "help_status": 2}, 7, {"help_status": 1}, {"cid": "t2"}, {"cid": "t3", "help_status": 3}])");
  KWArray* records = revivals()->getHelpItems();
  ASSERT_EQ(records->count(), 3);
  EXPECT_EQ(static_cast<TKHelpModel*>(records->getValueAtIndex(0))->getClientID(), "t0");
  EXPECT_NE(dynamic_cast<TKTreeRevival*>(record("t3")), nullptr) << "tree records";
  EXPECT_EQ(record("t2"), nullptr);
  EXPECT_EQ(revivals()->getTreeRevivalModelByTreeObject(tree("t1").get()), record("t1"));
  // A null tree gives a null record.
  EXPECT_EQ(revivals()->getTreeRevivalModelByTreeObject(nullptr), nullptr);
}

TEST_F(TreeRevivalTest, AskWaitsWhilePostingIsDisabledAndGoesOnceWithThePendingChanges) {
  KWRef<TKTrees> withered = tree("t1");
  // With posting disabled the ask is accepted but held back, which keeps the manager busy and
  // makes the second ask fail.
  state()->stopPosting();
  ASSERT_TRUE(revivals()->askForHelpForTree(withered.get()));
  EXPECT_FALSE(revivals()->askForHelpForTree(withered.get())) << "busy";
  EXPECT_FALSE(revivals()->askForHelpForTree(nullptr));
  ASSERT_NE(record("t1"), nullptr);
  // The record is created and marked as asked right away, before its request has left.
  EXPECT_EQ(record("t1")->getHelpStatus(), kHelpTypeAsked);
  poll(1);
  EXPECT_EQ(fetches(), 0u);
  state()->resumePosting();
  // Once posting is allowed again, a full poll interval lets the waiting request go. Busy ends
  // with the sending and not with the answer, which comes further down.
  poll(TKAskHelpManager::kPollSeconds);
  EXPECT_FALSE(revivals()->isBusy());
  ASSERT_EQ(fetches(), 1u);
  EXPECT_EQ(sentPath(), "user/u77/revive/request");
  KWRef<KWMap> body = lastBody();
  EXPECT_EQ(body->getStringValueForKey("cid", ""), "t1");
  // The new record is itself a pending change, so it travels in the same body as the request that
  // names its tree.
  EXPECT_NE(text(body.get()).find(R"("tree_revival":[{"cid":"t1")"), std::string::npos) << text(body.get());
  poll(1);
  EXPECT_EQ(fetches(), 1u) << "sent once";
  // The request stays in the queue until its answer arrives, and then the queue is empty.
  answer();
  EXPECT_TRUE(revivals()->getRequestQueue().empty());
  // Not busy any more: a second ask goes at once.
  EXPECT_TRUE(revivals()->askForHelpForTree(withered.get()));
  EXPECT_EQ(fetches(), 2u);
}

TEST_F(TreeRevivalTest, ServerUpdatesAreTakenOnlyByRecordsInStatusOne) {
  load(R"([{"cid": "t1", "help_status": 1}, {"cid": "t2", "help_status": 2, "helper_id": "old"},
           {"cid": "t3", "help_status": 3, "helper_id": "old"}])");
  // A null array is accepted and changes nothing.
  revivals()->handleServerUpdates(nullptr);
  // The first three elements must be passed over: one is no map, one has no client id, and
  // "nobody" matches no record. An update never creates a record, so the count below is still
  // three.
  revivals()->handleServerUpdates(array(R"([7, {"help_status": 2}, {"cid": "nobody", "help_status": 2},
      {"cid": "t1", "help_status": 2, "helper_id": "f9", "helper_name": "Bo", "helper_facebook_id": "fb9"},
      {"cid": "t2", "help_status": 4, "helper_id": "f9"}, {"cid": "t3", "help_status": 4, "helper_id": "f9"}])")
                                      .get());
  EXPECT_EQ(record("t1")->getHelpStatus(), kHelpTypeHelped);
  EXPECT_EQ(record("t1")->getHelperID(), "f9");
  EXPECT_EQ(record("t1")->getHelperName(), "Bo");
  EXPECT_EQ(record("t1")->getHelperFbId(), "fb9");
  // Both records had moved past status 1, so the offered status 4 and helper f9 leave them as they
  // were.
  for (const char* cid : {"t2", "t3"}) {
    SCOPED_TRACE(cid);
    EXPECT_EQ(record(cid)->getHelperID(), "old");
    EXPECT_NE(record(cid)->getHelpStatus(), kHelpTypeFinished);
  }
  EXPECT_EQ(revivals()->getHelpItems()->count(), 3);
}

TEST_F(TreeRevivalTest, EndingSendsTheGiftToTheHelperOrCancelsAndDropsTheRecord) {
  const struct {
    bool gift;
    bool publisherBuild;
    const char* path;
    const char* key;
    const char* value;  // the request key's JSON
  } cases[] = {
      {true, false, "user/u77/voucher/send", "voucher",
       R"({"amount":1,"receiver_id":"f9","sender_id":"u77","sender_name":""})"},
      {false, false, "user/u77/revive/cancel", "tree_cid", ""},
      {false, true, "user/u77/revive/cancel", "gift_already_sent", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    publisher(c.publisherBuild);
    // The record starts in status 1 because updates are ignored in other states. The update below
    // then supplies the helper f9, whom the gift row needs as receiver.
    load(R"([{"cid": "t1", "help_status": 1}])");
    revivals()->handleServerUpdates(array(R"([{"cid": "t1", "help_status": 2, "helper_id": "f9"}])").get());
    KWRef<TKTrees> withered = tree("t1");
    ASSERT_TRUE(revivals()->removeHelpRequiredTree(withered.get(), c.gift));
    // The record is dropped as soon as the end request is made, before the answer arrives.
    EXPECT_EQ(record("t1"), nullptr);
    ASSERT_EQ(sentPath(), c.path);
    KWRef<KWMap> body = lastBody();
    ASSERT_NE(body->getValueForKey(c.key), nullptr) << text(body.get());
    // An empty value in the table means that the presence of the key is enough. In the gift row
    // the whole voucher is compared, with an empty sender name because this test sets no user
    // name.
    if (*c.value) {
      EXPECT_EQ(text(asKWMap(body->getValueForKey(c.key))), c.value);
    }
    // The record's deletion travels in the same body.
    EXPECT_NE(text(body.get()).find("t1"), std::string::npos);
    // Completes this row's request before the second try, so the refusal comes from the missing
    // record and not from a request still waiting.
    answer();
    EXPECT_FALSE(revivals()->removeHelpRequiredTree(withered.get(), c.gift)) << "no record any more";
  }
  publisher(false);
  EXPECT_FALSE(revivals()->removeHelpRequiredTree(nullptr, true));
}

TEST_F(TreeRevivalTest, EndIsRefusedWhileBusyOrOnAVisit) {
  load(R"([{"cid": "t1", "help_status": 3}, {"cid": "t2", "help_status": 3}])");
  // Holding posting back leaves the first end request waiting, and that is what keeps the manager
  // busy for the next two calls.
  state()->stopPosting();
  ASSERT_TRUE(revivals()->removeHelpRequiredTree(tree("t1").get(), true));
  EXPECT_FALSE(revivals()->removeHelpRequiredTree(tree("t2").get(), true)) << "busy";
  EXPECT_FALSE(revivals()->askForHelpForTree(tree("t2").get())) << "busy";
  // A refused call must leave the record alone: t2 is still in status 3.
  EXPECT_EQ(record("t2")->getHelpStatus(), kHelpTypeSeen);
  state()->resumePosting();
  poll(TKAskHelpManager::kPollSeconds);
  ASSERT_EQ(fetches(), 1u);
  answer();
  // The first request has been sent and answered by now, so the visit is the sole reason for this
  // refusal.
  state()->setGameMode(kGameModeVisitingNeighbour);
  EXPECT_FALSE(revivals()->removeHelpRequiredTree(tree("t2").get(), true));
  // The manager returned during a visit can be the neighbour's, so own-farm mode comes back before
  // the player's record is read.
  state()->setGameMode(kGameModeOwnFarm);
  EXPECT_EQ(record("t2")->getHelpStatus(), kHelpTypeSeen);
}

TEST_F(TreeRevivalTest, HelpOnAVisitNamesTheVisitorAndLeavesTheVisitorsChangesOut) {
  state()->getUser()->setUserName("Ann");
  // Puts a change of the visitor's own among the pending ones, to be looked for in the help
  // request later.
  delta()->addObject(tree("mine").get(), kObjectTypeTree);
  // The visiting mode is set before the load, so that the user map becomes the neighbour's state
  // and not the player's.
  state()->setGameMode(kGameModeVisitingNeighbour);
  // The user map is short of a whole game state; its id and the visit's managers are enough.
  state()->loadGameStateFromServer(map(R"({"data": {"user": {"cid": "n5", "user_name": "Neo"}}})").get());
  ASSERT_NE(state()->getNeighbourGameState(), nullptr);
  ASSERT_EQ(state()->getNeighbourGameState()->getUser()->getUserId(), "n5");
  TKTreeRevivalManager* visited = state()->getTreeRevivalManager();
  ASSERT_NE(visited, state()->getOwnTreeRevivalManager());
  ASSERT_TRUE(visited->loadFromServer(array(R"([{"cid": "t1", "help_status": 1}])").get()));
  // Later checks count from here, whatever the visit has sent before.
  const size_t before = fetches();
  visited->reviveNeighborTree(tree("t1").get());
  ASSERT_EQ(fetches(), before + 1);
  EXPECT_EQ(sentPath(), "user/u77/revive/help");
  KWRef<KWMap> body = lastBody();
  // Two users appear in one request: the path carries the visitor u77, the body names the
  // neighbour n5 as the one helped.
  EXPECT_EQ(body->getStringValueForKey("helped_uid", ""), "n5");
  KWMap* sent = asKWMap(body->getValueForKey("tree_revival"));
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->getStringValueForKey("helper_id", ""), "u77");
  // The record is sent with its new status, so the server sees it as helped and not as asked.
  EXPECT_EQ(sent->getIntValueForKey("help_status", 0), kHelpTypeHelped);
  EXPECT_EQ(text(body.get()).find("mine"), std::string::npos) << "the visitor's changes stay pending";
  answer();
  // Without a record nothing is sent; on the own farm neither.
  visited->reviveNeighborTree(tree("t9").get());
  state()->setGameMode(kGameModeOwnFarm);
  load(R"([{"cid": "t1", "help_status": 1}])");
  revivals()->reviveNeighborTree(tree("t1").get());
  // One count covers both calls above, the one without a record and the one on the own farm.
  EXPECT_EQ(fetches(), before + 1);
  EXPECT_EQ(record("t1")->getHelpStatus(), kHelpTypeAsked);
}

TEST_F(TreeRevivalTest, RefusalsShowTheirTextAndGiveTheChangesBack) {
  const struct {
    int code;
    const char* textKey;
  } cases[] = {{1013, "TREE_ALREADY_PROCESSED"}, {1014, "TREE_NOT_FOUND"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // An unrelated change is pending when the ask is made. The request takes it along, so a
    // refusal has to give it back or it would be lost.
    delta()->addObject(tree("decor").get(), kObjectTypeTree);
    ASSERT_TRUE(revivals()->askForHelpForTree(tree("t1").get()));
    refuse(c.code);
    // The refusal code selects a localised text, for example 1014 gives the one for
    // TREE_NOT_FOUND, which the manager keeps for display.
    EXPECT_EQ(revivals()->getErrorText(), TKUtil::localisedText(c.textKey));
    EXPECT_TRUE(revivals()->getRequestQueue().empty());
    KWRef<KWMap> pending = KWRef<KWMap>::adopt(delta()->getCurrentDelta());
    EXPECT_NE(text(pending.get()).find("decor"), std::string::npos) << "the next post carries it";
    // Clears the returned changes, so the second row cannot find the first row's "decor".
    delta()->resetDelta();
  }
}

}  // namespace
}  // namespace postingtests
