// The game-state post handler on the manual clock against the scripted Java side: the timer and
// the in-flight rule, forced and neighbour posts, the retry and the dialogs, the server updates
// of a reply and the removal of sold items the player has deleted.
#include <functional>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "PostingFixture.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameStateDelegate.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/UI/Gifts/TKVoucherManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"

namespace postingtests {
namespace {

// Both calls only count, which lets a test tell a delegate told once from one told twice or not at
// all.
class CountingDelegate : public engine::Ref, public TKGameStateDelegate {
 public:
  void tkRequestSucess(VGRequestHandler*) override { ++successes; }
  void tkRequestFailed(VGRequestHandler*, unsigned int) override { ++failures; }
  int successes = 0;
  int failures = 0;
};

KWRef<KWArray> parseArray(const std::string& text) {
  return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text));
}

// Joins the ids with commas so a whole list compares as one text. A null array gives "(none)" and
// an empty one gives "", which keeps the two apart; an entry that is not a map shows as "?", and a
// map without an id adds an empty part.
std::string cids(KWArray* array) {
  std::string out;
  if (!array) return "(none)";
  for (int i = 0; i < array->count(); ++i) {
    KWMap* entry = asKWMap(array->getValueAtIndex(i));
    out += (i ? "," : "") + (entry ? entry->getStringValueForKey("cid", "") : std::string("?"));
  }
  return out;
}

class HandlerTest : public PostingTest {
 protected:
  TKGameStateHandler* handler() { return state()->getGameStateHandler(); }
  TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }

  // Files a record under the section of the pending put map, as a feature's change would.
  void recordPut(const char* section, const std::string& entries) {
    delta()->getPutMap()->setKeyValue(section, parseArray(entries).get());
  }

  // Finds the label by its member name inside the dialog. A missing node and a node of another
  // type both give "(no label)", since the cast yields null for either.
  std::string label(KWDialogView* dialog, const char* member) {
    auto* node = dynamic_cast<engine::LabelTTF*>(app.findByMember(member, dialog));
    return node ? node->getString() : "(no label)";
  }

  // Every shown dialog's texts: message and button.
  std::string shownDialog() {
    KWDialogView* dialog = handler()->getDialog();
    // A dialog that exists but has no parent is not on screen yet and counts as none. This is why
    // tests step one frame after a failure before they read the texts: title, message and button.
    if (!dialog || !dialog->getParent()) return "(none)";
    return label(dialog, "title_") + " | " + label(dialog, "message_") + " | " + label(dialog, "centerButtonLabel_");
  }

  // Calls the button's handler directly and then runs one frame. The assertion only leaves this
  // helper when there is no dialog; the calling test goes on.
  void pressDialogButton() {
    KWDialogView* dialog = handler()->getDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->centerButtonPressed(nullptr);
    app.step();
  }

  int restarts() { return TKGameRestartManager::getSharedInstance()->getRestartRequestCount(); }
  // Read from the shared constants so that the retry tests follow a changed interval. The timer
  // test below counts on 10 seconds instead.
  static double postInterval() { return TKGameConstants::sharedGameConstants()->getDeltaPostInterval(); }
};

// ---- timer and in-flight rule ----

TEST_F(HandlerTest, TimerPostsEveryIntervalAndIgnoresTicksWhileAPostIsInFlight) {
  handler()->startPostMechanism();
  handler()->startPostMechanism();  // renews the one timer
  // 9.9 seconds is just short of the 10 second interval and the next step to 10.1 just past it,
  // which pins the first tick between the two.
  app.advanceSeconds(9.9);
  EXPECT_EQ(fetches(), 0u);
  app.advanceSeconds(0.2);
  ASSERT_EQ(fetches(), 1u);
  EXPECT_EQ(lastUrl(), std::string(kGameServer) + "user/u77/gamestate");
  EXPECT_EQ(lastFetch().args[4].asInt(), 2) << "a POST with a JSON body";

  // From 10.1 seconds this runs past the ticks due at 20 and 30. Both find the first post
  // unanswered and leave it alone.
  app.advanceSeconds(25);
  EXPECT_EQ(fetches(), 1u) << "ticks while the post is in flight send nothing";
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusInProgress);

  answer();
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusIdle);
  app.advanceSeconds(10);
  EXPECT_EQ(fetches(), 2u);
  handler()->stopPostMechanism();
  EXPECT_FALSE(handler()->isPostTimerRunning());
}

// A tick with nothing recorded still sends a body, with an empty "grid_objs" under "put_data". The
// fallbacks -1 and "" differ from the expected values, so a key missing from the body fails the
// test.
TEST_F(HandlerTest, TickWithoutChangesStillPostsTheUserAndVoucherStamp) {
  EXPECT_EQ(handler()->postGameState(), tk_kPostDataStatusInProgress);
  KWRef<KWMap> body = lastBody();
  ASSERT_TRUE(body);
  KWMap* puts = asKWMap(body->getValueForKey("put_data"));
  ASSERT_NE(puts, nullptr);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(puts), R"({"grid_objs":{}})");
  EXPECT_EQ(body->getLongLongValueForKey("vouchers_ts", -1), 1700000100);
  EXPECT_EQ(body->getStringValueForKey("user_id", ""), "u77");
}

// The disabled check comes before the changes are taken out of the delta, so o1 is still pending
// afterwards and goes with the first post once posting resumes.
TEST_F(HandlerTest, DisabledPostingSendsNothingAndKeepsThePendingChanges) {
  recordPut("train_orders", R"([{"cid": "o1"}])");
  state()->stopPosting();
  EXPECT_EQ(handler()->postGameState(), tk_kPostDataStatusDisabled);
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusDisabled);
  EXPECT_EQ(fetches(), 0u);
  EXPECT_EQ(cids(asKWArray(delta()->getPutMap()->getValueForKey("train_orders"))), "o1");
  state()->resumePosting();
  EXPECT_EQ(handler()->postGameState(), tk_kPostDataStatusInProgress);
  EXPECT_NE(lastBodyText().find("\"o1\""), std::string::npos);
}

// ---- forced posts ----

TEST_F(HandlerTest, ForcedPostDuringAPostIsToldOfThatPostsSuccessOnce) {
  // The timer is started first so that the check below means something: passing true to the forced
  // post has to leave it stopped, even though no new request is sent.
  handler()->startPostMechanism();
  handler()->postGameState();
  CountingDelegate delegate;
  EXPECT_EQ(handler()->forcePostGameState(&delegate, true), tk_kPostDataStatusInProgress);
  EXPECT_EQ(fetches(), 1u) << "nothing new is sent";
  EXPECT_FALSE(handler()->isPostTimerRunning());
  answer();
  EXPECT_EQ(delegate.successes, 1);
  handler()->postGameState();
  answer();
  EXPECT_EQ(delegate.successes, 1) << "the delegate is forgotten after its call";
}

// The pause tasks force a post without a delegate; one that comes while the purchase's post is
// in flight leaves the purchase waiting for its reply.
TEST_F(HandlerTest, ForcedPostWithoutDelegateDuringAPostKeepsTheWaitingDelegate) {
  struct Case {
    const char* name;
    bool purchaseStatus;
  } cases[] = {{"game state", false}, {"purchase status", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingDelegate waiting;
    if (c.purchaseStatus)
      handler()->forcePostGameStateAndUpdateInappStatus(&waiting, true);
    else
      handler()->forcePostGameState(&waiting, true);
    EXPECT_EQ(handler()->forcePostGameState(nullptr, false), tk_kPostDataStatusInProgress);
    answer();
    EXPECT_EQ(waiting.successes, 1);
  }
}

// Withdrawing does not cancel the post. It runs to its end, and its success finds no delegate to
// call.
TEST_F(HandlerTest, WithdrawnDelegateIsNotCalled) {
  CountingDelegate delegate;
  handler()->forcePostGameState(&delegate, false);
  handler()->withdrawDelegate(&delegate);
  answer();
  EXPECT_EQ(delegate.successes, 0);
}

// ---- paths ----

TEST_F(HandlerTest, TheServersUserIdGoesIntoThePostPathsAsOneEncodedSegment) {
  struct Case {
    const char* id;
    const char* segment;
  };
  const Case cases[] = {
      {"u77", "u77"},
      {"u-7.7_~", "u-7.7_~"},
      {"a/b", "a%2Fb"},
      {"u1?x=1&y", "u1%3Fx%3D1%26y"},
      {"u 1#", "u%201%23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    KWRef<KWMap> user = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        std::string(R"({"cid": ")") + c.id + R"(", "coins": 1, "bucks": 1, "level": 1})"));
    state()->getUser()->loadFromServerMap(user.get());
    ASSERT_EQ(state()->getUser()->getUserId(), c.id);

    handler()->postGameState();
    EXPECT_EQ(lastUrl(), std::string(kGameServer) + "user/" + c.segment + "/gamestate");
    EXPECT_EQ(lastBody()->getStringValueForKey("user_id", ""), c.id) << "the body names the id as it is";
    answer();
    handler()->forcePostGameStateAndUpdateInappStatus(nullptr, false);
    EXPECT_EQ(lastUrl(), std::string(kGameServer) + "updateInAppTrans/" + c.segment);
    answer();
  }

  // The reload asks for the state of the same one segment.
  TKGameRestartManager::getSharedInstance()->restartGame();
  EXPECT_EQ(lastFetch().args[4].asInt(), 1);
  EXPECT_EQ(lastUrl(), std::string(kGameServer) + "user/u%201%23/gamestate");
  reloadPlayer();
}

// ---- failures ----

TEST_F(HandlerTest, FailureRetriesOnSamePathThenConnectionLostKeepsUnsentChangesInTheFile) {
  struct Case {
    const char* name;
    bool purchase;
    const char* path;
  };
  const Case cases[] = {
      {"game state", false, "user/u77/gamestate"},
      {"purchase status", true, "updateInAppTrans/u77"},
  };
  // Added once for both cases. The id may appear in the purchase status body only, and the last
  // loop checks that it never reaches the log.
  TKInAppOverlay::sharedInstance()->addAuthenticatedTransactionId("txn-1");
  int restartsBefore = restarts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    // Each case has its own marker, such as "o-game state", so a file left by the first case
    // cannot satisfy the check of the second.
    const std::string marker = std::string("o-") + c.name;
    recordPut("train_orders", "[{\"cid\": \"" + marker + "\"}]");
    if (c.purchase)
      handler()->forcePostGameStateAndUpdateInappStatus(nullptr, false);
    else
      handler()->postGameState();
    ASSERT_EQ(fetches(), 1u);
    EXPECT_EQ(lastUrl(), std::string(kGameServer) + c.path);
    const std::string firstBody = lastBodyText();
    EXPECT_EQ(firstBody.find("txn-1") != std::string::npos, c.purchase);

    failNetwork();
    EXPECT_EQ(fetches(), 1u) << "a server that could not be reached gets a post interval to come back";
    // The retry waits one whole post interval after a failed connection; the extra half second
    // puts the clock safely past it.
    app.advanceSeconds(postInterval() + 0.5);
    ASSERT_EQ(fetches(), 2u) << "one retry";
    EXPECT_EQ(lastUrl(), std::string(kGameServer) + c.path) << "the retry keeps the first attempt's path";
    // The retry sends the stored body again. The late change recorded below is therefore in
    // neither attempt, and must still reach the file.
    EXPECT_EQ(lastBodyText(), firstBody);
    EXPECT_EQ(shownDialog(), "(none)");

    // A change made while the retry runs is unsent too.
    recordPut("barn_items", R"([{"cid": "b-late"}])");
    failNetwork();
    EXPECT_EQ(fetches(), 2u) << "no third attempt";
    app.step();
    EXPECT_EQ(shownDialog(), "NETWORK_CONNECTION_LOST | NETWORK_MESSAGE_CONNECTION_LOST | NETWORK_ACTION_OK");
    EXPECT_EQ(handler()->getDialog()->getParent(), controller->getMainScene());
    // The status stays in progress while the dialog is up, and that is what holds back ticks and
    // forced posts. It becomes idle again only with the button.
    EXPECT_EQ(handler()->postGameState(), tk_kPostDataStatusInProgress);
    EXPECT_EQ(fetches(), 2u) << "no post starts while the dialog is up";

    pressDialogButton();
    // The count grows by one with each case, since the restart manager keeps counting across the
    // loop.
    EXPECT_EQ(restarts(), ++restartsBefore);
    EXPECT_EQ(handler()->getDialog(), nullptr);
    EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusIdle);
    EXPECT_FALSE(delta()->isDeltaAvailable()) << "the reload starts from an empty delta";
    // The file has to hold both the changes of the failed body and those recorded since, because
    // the button has just emptied the delta and no other copy is left.
    const std::string file = readFile(TKGameState::getLocalFilePath());
    EXPECT_NE(file.find(marker), std::string::npos) << file;
    EXPECT_NE(file.find("b-late"), std::string::npos) << file;
    // The button restarted the game, so the next case needs a loaded player again.
    reloadPlayer();
  }
  for (const std::string& line : app.logLines()) EXPECT_EQ(line.find("txn-1"), std::string::npos) << line;
}

// A server killed and started again: the first attempt finds it gone, the retry one post
// interval later finds it back, and the post ends as a success without a dialog.
TEST_F(HandlerTest, ARetryAfterAnUnreachableServerWaitsAnIntervalAndThenSucceeds) {
  recordPut("train_orders", R"([{"cid": "o-back"}])");
  handler()->postGameState();
  const std::string body = lastBodyText();
  failNetwork();
  // With an interval of 10 seconds the two checks fall 5 and 10.5 seconds after the failure, one
  // before the retry and one after it.
  app.advanceSeconds(postInterval() / 2);
  EXPECT_EQ(fetches(), 1u) << "no retry while the server may still be starting";
  EXPECT_EQ(handler()->postGameState(), tk_kPostDataStatusInProgress) << "a tick meanwhile sends nothing";
  app.advanceSeconds(postInterval() / 2 + 0.5);
  ASSERT_EQ(fetches(), 2u);
  EXPECT_EQ(lastBodyText(), body);
  answer();
  app.step();
  EXPECT_EQ(shownDialog(), "(none)");
  // The success clears the failure count. Otherwise the next single failure would be taken for the
  // second in a row and end in the dialog.
  EXPECT_EQ(handler()->getFailedPostCount(), 0);
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusIdle);
  handler()->postGameState();
  EXPECT_EQ(fetches(), 3u) << "the next post goes as usual";
}

// Follows one change through the whole recovery: two failed attempts, the local file, a single
// post by the restart, and then the load. The switch is asserted off so that the post cannot be
// put down to it.
TEST_F(HandlerTest, TheReloadAfterALostConnectionPostsTheUnsentChangesOnceBeforeItLoads) {
  ASSERT_FALSE(TKGameConstants::sharedGameConstants()->getIsForcePostEnabled());
  recordPut("train_orders", R"([{"cid": "o-lost"}])");
  handler()->postGameState();
  failNetwork();
  app.advanceSeconds(postInterval() + 0.5);
  failNetwork();
  app.step();
  // Taken after both failed attempts, which also carried o-lost. The count further down starts
  // from this index and so covers only what the restart and the later posts send.
  const size_t before = fetches();
  pressDialogButton();

  // The changes go before the game state is asked for, whatever the start-up switch says.
  ASSERT_EQ(fetches(), before + 1);
  EXPECT_EQ(lastUrl(), std::string(kGameServer) + "user/u77/gamestate");
  EXPECT_EQ(lastFetch().args[4].asInt(), 2) << "a POST";
  EXPECT_NE(lastBodyText().find("o-lost"), std::string::npos) << lastBodyText();
  EXPECT_NE(lastBody()->getValueForKey("session_id"), nullptr);
  // Only this success deletes the file and lets the load begin. Loading first would bring in a
  // game state that lacks the unsent changes.
  answer();
  EXPECT_FALSE(exists(TKGameState::getLocalFilePath()));
  ASSERT_EQ(fetches(), before + 2);
  EXPECT_EQ(lastFetch().args[4].asInt(), 1) << "then the game state is loaded";
  EXPECT_EQ(lastUrl(), std::string(kGameServer) + "user/u77/gamestate");

  reloadPlayer();
  handler()->postGameState();
  size_t carried = 0;
  const std::vector<javaside::JavaCall> sent = script().calls("fetch");
  for (size_t i = before; i < sent.size(); ++i) {
    // In the fifth argument 2 marks a POST and 1 the load, so only posts whose body names the
    // change are counted.
    if (sent[i].args[4].asInt() == 2 && sent[i].args[1].asString().find("o-lost") != std::string::npos) ++carried;
  }
  EXPECT_EQ(carried, 1u) << "the post before the load, and no later post";
  EXPECT_EQ(lastBodyText().find("o-lost"), std::string::npos) << lastBodyText();
}

TEST_F(HandlerTest, AFailedPostOfTheUnsentChangesIsTriedAgainAndKeepsTheFile) {
  recordPut("train_orders", R"([{"cid": "o-lost"}])");
  // Writes the pending change to the local file. The reset that follows leaves the file as its
  // only copy, as after a real lost connection.
  state()->saveGameState(0);
  delta()->resetDelta();
  TKGameRestartManager::getSharedInstance()->restartGame();
  const size_t first = fetches();
  // The first post has already gone out, so each failure but the last adds one fetch. If kAttempts
  // were 3, the loop would end at first + 2 and the final failure would leave it there, three
  // posts in all.
  for (int attempt = 1; attempt < TKGameRestartManager::kAttempts; ++attempt) {
    ASSERT_EQ(lastFetch().args[4].asInt(), 2);
    failNetwork();
    EXPECT_EQ(fetches(), first + attempt);
  }
  failNetwork();
  EXPECT_EQ(fetches(), first + TKGameRestartManager::kAttempts - 1) << "no load after the last failure";
  EXPECT_TRUE(exists(TKGameState::getLocalFilePath())) << "kept until the server has it";
  app.step();
  KWDialogView* dialog = TKGameRestartManager::getSharedInstance()->getDialog();
  ASSERT_NE(dialog, nullptr);
  // The button starts the round again from the file, so the file has to survive the last failure;
  // the body must still carry o-lost.
  dialog->centerButtonPressed(nullptr);
  EXPECT_EQ(lastFetch().args[4].asInt(), 2) << "the retry posts the changes again";
  EXPECT_NE(lastBodyText().find("o-lost"), std::string::npos);
  reloadPlayer();
}

// The file is written directly, past the code that saves it with its digest. The restart must then
// skip the post and begin with the load, and no request may carry the file's content.
TEST_F(HandlerTest, TheReloadSendsNoLocalFileWhoseDigestDoesNotMatch) {
  writeFile(TKGameState::getLocalFilePath(), R"({"put_data": {"train_orders": [{"cid": "o-forged"}]}})");
  TKGameRestartManager::getSharedInstance()->restartGame();
  ASSERT_GE(fetches(), 1u);
  EXPECT_EQ(lastFetch().args[4].asInt(), 1) << "straight to the game state";
  for (const javaside::JavaCall& call : script().calls("fetch"))
    EXPECT_EQ(call.args[1].asString().find("o-forged"), std::string::npos);
  reloadPlayer();
}

// A refusal is retried at once, unlike a connection that failed. The fetches run 1, 2 with the
// retry, then a success, 3 for the new post and 4 for its retry; the refusal of the fourth is the
// second in a row and opens the dialog.
TEST_F(HandlerTest, SecondRefusalInARowAlsoEndsInTheDialog) {
  handler()->postGameState();
  refuse(500);
  EXPECT_EQ(fetches(), 2u);
  answer();
  handler()->postGameState();
  refuse(500);
  EXPECT_EQ(fetches(), 4u) << "a success in between resets the count";
  refuse(500);
  app.step();
  EXPECT_NE(shownDialog(), "(none)");
}

// Code 1012 is final: no retry and no wait. The status stays in progress so that nothing more is
// posted, and the button quits the game instead of asking for a restart.
TEST_F(HandlerTest, MultiLoginShowsItsDialogAtOnceAndTheButtonQuits) {
  handler()->postGameState();
  refuse(1012);
  EXPECT_EQ(fetches(), 1u) << "no retry";
  app.step();
  EXPECT_EQ(shownDialog(), "NETWORK_CONNECTION_LOST | NETWORK_MESSAGE_MULTI_LOGIN | NETWORK_ACTION_EXIT");
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusInProgress);
  pressDialogButton();
  EXPECT_EQ(script().count("quitGame"), 1u);
  EXPECT_EQ(restarts(), 0);
}

// A failed neighbour post opens no dialog and gives its changes back to the pending delta. Entries
// are merged by id: o0 returns, and o1 is pending already with n 2, so the returned n 1 must not
// overwrite it.
TEST_F(HandlerTest, FailedNeighbourPostsChangesGoWithTheNextPost) {
  recordPut("train_orders", R"([{"cid": "o0"}, {"cid": "o1", "n": 1}])");
  EXPECT_EQ(handler()->postGameStateOnNeighbor(), tk_kPostDataStatusInProgress);
  EXPECT_EQ(lastBody()->getValueForKey("vouchers_ts"), nullptr) << "a neighbour post has no voucher stamp";
  // A newer change of o1 is recorded while the post is in flight.
  recordPut("train_orders", R"([{"cid": "o1", "n": 2}])");
  failNetwork();
  EXPECT_EQ(fetches(), 1u) << "a neighbour post is not retried";
  EXPECT_EQ(handler()->getPostDataStatus(), tk_kPostDataStatusIdle);
  app.step();
  EXPECT_EQ(shownDialog(), "(none)");

  // The ordinary post sends what the neighbour post could not, with the merged list in the order
  // o0, o1.
  handler()->postGameState();
  ASSERT_EQ(fetches(), 2u);
  KWRef<KWMap> body = lastBody();
  KWArray* orders = asKWArray(asKWMap(body->getValueForKey("put_data"))->getValueForKey("train_orders"));
  EXPECT_EQ(cids(orders), "o0,o1");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(asKWMap(orders->getValueAtIndex(1))->getIntValueForKey("n", 0), 2) << "the newer change wins";
}

// ---- server updates ----

TEST_F(HandlerTest, EachServerUpdateReachesItsReceiver) {
  struct Case {
    const char* name;
    const char* response;
    std::function<void()> check;
    // Rows that need no preparation leave this out; an empty function tests as false, and the loop
    // then skips the call.
    std::function<void()> before = nullptr;
  };
  // Taken once for all cases, so the check of the last post time holds only while the clock stays
  // within this second.
  const int64_t now = os::nowSeconds();
  const std::vector<Case> cases = {
      {"no server_updates", R"({})",
       [&] {
         EXPECT_FALSE(exists(TKGameState::getLocalFilePath())) << "the local file is deleted";
         EXPECT_EQ(loader()->getLastGameStatePostTime(), 0) << "the last post time stays";
       }},
      {"shop_items", R"({"server_updates": {"shop_items": [{"cid": "s1"}, {"cid": "s2"}]}})",
       [&] { EXPECT_EQ(cids(controller->getLastSoldItems()), "s1,s2"); }},
      {"tree_revival",
       R"({"server_updates": {"tree_revival": [{"cid": "t1", "help_status": 2, "helper_id": "f9"}]}})",
       [&] {
         TKHelpModel* record = state()->getTreeRevivalManager()->getRevivalModelByCID("t1");
         ASSERT_NE(record, nullptr);
         EXPECT_EQ(record->getHelperID(), "f9");
       },
       [&] {
         // An update changes a record that already exists, so t1 is first loaded as asked for,
         // with status 1. The reply then brings status 2 and the helper's id.
         KWRef<KWArray> asked =
             KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(R"([{"cid": "t1", "help_status": 1}])"));
         state()->getTreeRevivalManager()->loadFromServer(asked.get());
       }},
      {"train_orders_updates",
       R"({"server_updates": {"train_orders_updates": [{"cid": "4", "help_status": 2, "helper_id": "f9"}]}})",
       [&] {
         // The order is loaded beforehand with the same id, "4". Its help status 2 has to turn
         // into kTrainOrderStateFilledWithHelp and the helper's id be stored with it.
         TKTrainOrderModel* order = state()->getTrainOrdersManager()->getTrainOrderForId("4");
         ASSERT_NE(order, nullptr);
         EXPECT_EQ(order->getOrderState(), kTrainOrderStateFilledWithHelp);
         EXPECT_EQ(order->getHelpingUserId(), "f9");
       },
       [&] {
         KWRef<KWArray> orders = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
             R"([{"state": 1, "meta_id": "3_2_1", "cid": "4", "count": 1, "reward_xps": 1, "reward_coins": 1,)"
             R"( "reward_train_points": 1}])"));
         ASSERT_TRUE(state()->getTrainOrdersManager()->loadArrayFromServer(orders.get()));
       }},
      {"server_time", R"({"server_updates": {"server_time": 1800000123}})",
       [&] {
         // Two clocks are involved: the last updated time takes the server's value, while the last
         // post time takes the device's own. The case without updates leaves the latter at 0.
         EXPECT_EQ(loader()->getLastUpdatedTime(), 1800000123);
         EXPECT_EQ(loader()->getLastGameStatePostTime(), static_cast<int32_t>(now));
       }},
      {"has_social_updates", R"({"server_updates": {"has_social_updates": true}})",
       [&] {
         // The flag alone starts a paged request for the social updates, which has to be the last
         // fetch and begins with an empty cursor.
         EXPECT_NE(TKSocialManagerTwo::getSharedInstance()->getPagingRequest(), nullptr);
         EXPECT_NE(lastUrl().find("user/u77/social/updates?cursor=&timestamp="), std::string::npos) << lastUrl();
       }},
      {"vouchers", R"({"server_updates": {"vouchers": [{"amount": 3, "ts": 1700000200}]}})",
       [&] {
         // The amount and the time stamp both come from the reply, and the gift catalog is told
         // once.
         EXPECT_EQ(state()->getUser()->getVouchers(), 3);
         EXPECT_EQ(state()->getUser()->getVoucherTimeStamp(), 1700000200);
         EXPECT_EQ(controller->getGiftCatalogNoticeCount(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the previous case left in the singletons. The configuration, the social user and
    // the loader's state then have to be in place again before the player is loaded.
    TKSingletons::resetForTests();
    installSharedGameConfig(postingConfig());
    loader()->setSocialUser(&socialUser);
    loader()->setLoaderState(kVGGameLoaderState_Connect);
    loadPlayer();
    // Runs after the player is loaded, because it fills managers that belong to the loaded state.
    if (c.before) c.before();
    // Gives the success a file to delete; without it the check at the end of the loop would pass
    // even if nothing were removed.
    writeFile(TKGameState::getLocalFilePath(), "{}");
    CountingDelegate delegate;
    handler()->forcePostGameState(&delegate, false);
    answer(c.response);
    app.step();
    c.check();
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_FALSE(exists(TKGameState::getLocalFilePath()));
  }
}

TEST_F(HandlerTest, ReloadOrderClosesThePostWithTheDialogAndNothingElse) {
  writeFile(TKGameState::getLocalFilePath(), "{}");
  CountingDelegate delegate;
  handler()->forcePostGameState(&delegate, false);
  answer(R"({"server_updates": {"download_gamestate_required": 1, "has_social_updates": true,
             "server_time": 1800000123}})");
  EXPECT_FALSE(exists(TKGameState::getLocalFilePath()));
  app.step();
  EXPECT_EQ(shownDialog(), "NETWORK_CONNECTION_LOST | NETWORK_MESSAGE_CONNECTION_LOST | NETWORK_ACTION_OK");
  EXPECT_EQ(delegate.successes, 0);
  EXPECT_EQ(delegate.failures, 1) << "the forced post's caller is told it ended";
  EXPECT_EQ(TKSocialManagerTwo::getSharedInstance()->getPagingRequest(), nullptr);
  EXPECT_EQ(loader()->getLastUpdatedTime(), 0);
  pressDialogButton();
  EXPECT_EQ(restarts(), 1);
  EXPECT_FALSE(exists(TKGameState::getLocalFilePath())) << "the server's reload sends no old changes";
}

// The reply sells s1, s2 and s3. The deletion of s2 left with the post and that of s1 is still
// pending, so both sets have to be taken off the list before the controller sees it, which leaves
// s3.
TEST_F(HandlerTest, SoldItemsThePlayerDeletedAreNotReported) {
  // Deleted in the posted change set, and deleted again since the post was sent.
  delta()->getDeleteDelatMap()->setKeyValue("shop_items", parseArray(R"([{"cid": "s2"}])").get());
  handler()->postGameState();
  delta()->getDeleteDelatMap()->setKeyValue("shop_items", parseArray(R"([{"cid": "s1"}])").get());
  answer(R"({"server_updates": {"shop_items": [{"cid": "s1"}, {"cid": "s2"}, {"cid": "s3"}]}})");
  EXPECT_EQ(cids(controller->getLastSoldItems()), "s3");
}

// Once the only sold item is taken off, the controller is not called at all: its last list stays
// null instead of becoming an empty array.
TEST_F(HandlerTest, AllSoldItemsDeletedReportsNothing) {
  delta()->getDeleteDelatMap()->setKeyValue("shop_items", parseArray(R"([{"cid": "s1"}])").get());
  handler()->postGameState();
  answer(R"({"server_updates": {"shop_items": [{"cid": "s1"}]}})");
  EXPECT_EQ(controller->getLastSoldItems(), nullptr);
}

// Deletions count one for one: of two sold items "a", one deletion leaves one and two deletions
// leave none. An id that was not sold removes nothing, and the remaining items keep their order.
TEST(RemoveDuplicateShopItemsTest, EachDeletedItemRemovesTheFirstSoldItemWithItsId) {
  struct Case {
    const char* sold;
    const char* deleted;
    const char* left;
  };
  const Case cases[] = {
      {R"([{"cid":"a"},{"cid":"b"},{"cid":"c"}])", R"([{"cid":"b"}])", "a,c"},
      {R"([{"cid":"a"},{"cid":"a"}])", R"([{"cid":"a"}])", "a"},
      {R"([{"cid":"a"},{"cid":"a"}])", R"([{"cid":"a"},{"cid":"a"}])", ""},
      {R"([{"cid":"a"}])", R"([{"cid":"z"}])", "a"},
      {R"([{"x":1},{"cid":"a"}])", R"([{"y":2}])", "a"},  // a missing id is empty text
      {R"([])", R"([{"cid":"a"}])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sold) + " - " + c.deleted);
    KWRef<KWArray> sold = parseArray(c.sold);
    KWRef<KWArray> deleted = parseArray(c.deleted);
    TKGameStateHandler::removeDuplicateShopItems(sold.get(), deleted.get());
    EXPECT_EQ(cids(sold.get()), c.left);
  }
  KWRef<KWArray> sold = parseArray(R"([{"cid":"a"}])");
  // A null on either side is accepted and changes nothing. The second call passes the array as the
  // deleted list, which must come out untouched as well.
  TKGameStateHandler::removeDuplicateShopItems(sold.get(), nullptr);
  TKGameStateHandler::removeDuplicateShopItems(nullptr, sold.get());
  EXPECT_EQ(cids(sold.get()), "a");
}

}  // namespace
}  // namespace postingtests
