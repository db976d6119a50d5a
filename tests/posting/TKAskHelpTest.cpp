// Help requests queued behind the game-state post, on the manual clock against the scripted Java
// side: the paths of each kind, the body and its pending changes, the one resend, refusals, the
// order of the queue and its wait for the running post or for posting to resume.
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "PostingFixture.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Social/TKAskHelpHandler.h"
#include "Classes/Social/TKAskHelpManager.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalHandler.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "platform/engine/LabelTTF.h"

namespace postingtests {
namespace {

// A help manager that records each outcome before the base dispatches the next request.
class RecordingHelpManager : public TKAskHelpManager {
 public:
  // The outcome text is the tag, a colon and the code, then "map" or "none" for the reply. A help
  // request with tag 1 that succeeds with a reply map gives "1:0 map"; one refused with 1013 gives
  // "1:1013 none".
  void askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* response, tk_kHelpRequestErrorCode code,
                              int tag) override {
    // A call without a handler still goes on to the base but leaves no entry, so the length of
    // outcomes counts the reported requests only.
    if (handler)
      outcomes.push_back(std::to_string(tag) + ":" + std::to_string(code) + (response ? " map" : " none"));
    TKAskHelpManager::askHelpSuccessCallback(handler, response, code, tag);
  }
  std::vector<std::string> outcomes;
};

// Most tests drive the manager made here and relay the post handler's success to it by hand
// through gameStatePostSuccess. The game state's own tree revival manager is used where the whole
// chain from the post's answer to the request is under test.
class AskHelpTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    manager = engine::RefPtr<RecordingHelpManager>::adopt(new RecordingHelpManager());
  }
  void TearDown() override {
    // Released before the base tears down, the reverse of SetUp, so the manager is not left
    // holding requests after the fixture's state is gone.
    manager.reset();
    PostingTest::TearDown();
  }

  TKGameStateHandler* poster() { return state()->getGameStateHandler(); }
  TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  // Takes the section's entries as JSON array text. The temporary KWRef gives up its reference at
  // the end of the statement, so from then on the array lives through the put map.
  void recordPut(const char* section, const std::string& entries) {
    delta()->getPutMap()->setKeyValue(section, KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(entries)).get());
  }
  // Searches the serialized pending delta, so callers pass an id with its quotes: "t1" in quotes
  // cannot match a longer id such as t12.
  bool pending(const std::string& text) {
    KWRef<KWMap> body = KWRef<KWMap>::adopt(delta()->getCurrentDelta());
    return KWJsonUtil::getStringFromMap(body.get()).find(text) != std::string::npos;
  }

  // Queues a tree request of the kind with its own data (JSON) into the manager.
  void queue(TKAskHelpManager* into, helpRequestTag kind, const std::string& data = "{}", bool withDelta = false) {
    // The new handler starts with the reference held here. It is given up below once the handler
    // is in the queue, so after this helper the handler's life is up to the manager.
    auto* handler = new TKTreeRevivalHandler(kind);
    handler->prepareDeltaToPostWR(KWJsonUtil::createKWMapFromString(data), withDelta);
    into->updateHandlerQueue(handler);
    handler->release();
  }
  // Counts back from the newest fetch, 0 being the last one, and cuts the server address off by
  // its length. A URL of kGameServer plus "user/u77/revive/help" gives "user/u77/revive/help"; too
  // few calls give "(none)".
  std::string path(size_t back = 0) {
    const std::vector<javaside::JavaCall> calls = script().calls("fetch");
    if (calls.size() <= back) return "(none)";
    return calls[calls.size() - 1 - back].args[0].asString().substr(std::string(kGameServer).size());
  }
  int restarts() { return TKGameRestartManager::getSharedInstance()->getRestartRequestCount(); }

  engine::RefPtr<RecordingHelpManager> manager;
};

// Two pairs of kinds share a path: helping and kHelpRequestHelp go to "help", removing one and
// cancelling all go to "cancel". The cast value 9 checks that a number outside the named kinds
// gets an empty path, as kHelpRequestNone does.
TEST_F(AskHelpTest, EachKindTakesItsTreePathAndTheBaseHasNone) {
  const struct {
    helpRequestTag kind;
    const char* path;
  } cases[] = {
      {kHelpRequestNone, ""},
      {kHelpRequestAskForHelp, "user/u77/revive/request"},
      {kHelpRequestDoHelp, "user/u77/revive/help"},
      {kHelpRequestRemoveFromServer, "user/u77/revive/cancel"},
      {kHelpRequestSendGift, "user/u77/voucher/send"},
      {kHelpRequestHelp, "user/u77/revive/help"},
      {kHelpRequestCancelAll, "user/u77/revive/cancel"},
      {static_cast<helpRequestTag>(9), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(TKTreeRevivalHandler(c.kind).getPath(), c.path);
    EXPECT_EQ(TKAskHelpHandler(c.kind).getPath(), "");
  }
  // While visiting, the path still names the player.
  state()->setGameMode(kGameModeVisitingNeighbour);
  EXPECT_EQ(TKTreeRevivalHandler(kHelpRequestDoHelp).getPath(), "user/u77/revive/help");
  state()->setGameMode(kGameModeOwnFarm);
}

// Each case records the change t1 first, also the one that does not ask for the delta, so that the
// pending check can tell a body that took the changes from one that left them alone.
TEST_F(AskHelpTest, BodyIsTheDeltaTheDataOrBothWithTheDataWinning) {
  const struct {
    const char* name;
    const char* data;
    bool withDelta;
    const char* expected;  // the sent body's "put_data" and the data's own keys
  } cases[] = {
      {"delta only", "{}", true, R"({"grid_objs":{},"trees":[{"cid":"t1"}]})"},
      {"empty", "{}", false, "(none)"},
      {"data key replaces a delta key", R"({"put_data": {"tree": 1}})", true, R"({"tree":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    recordPut("trees", R"([{"cid": "t1"}])");
    queue(manager.get(), kHelpRequestAskForHelp, c.data, c.withDelta);
    ASSERT_EQ(path(), "user/u77/revive/request");
    KWRef<KWMap> body = lastBody();
    KWMap* puts = body ? asKWMap(body->getValueForKey("put_data")) : nullptr;
    EXPECT_EQ(puts ? KWJsonUtil::getStringFromMap(puts) : "(none)", c.expected);
    // Without the delta the body holds the data's keys and nothing more. The second character
    // tells the two forms apart: "{}" has a closing brace there and expects 0 keys, while data
    // with one key has a quote there and expects 1.
    if (!c.withDelta) {
      EXPECT_EQ(body ? body->count() : 0, c.data[1] == '}' ? 0 : 1) << lastBodyText();
    }
    EXPECT_EQ(pending("\"t1\""), !c.withDelta) << "the taken changes leave the pending delta";
    answer();
    EXPECT_FALSE(pending("\"t1\"") && c.withDelta) << "a success keeps nothing back";
    // The case without the delta leaves t1 pending, and the next case must not start with it.
    delta()->resetDelta();
  }
}

// Shallow means a shared key is replaced whole: "a" ends as {"y":1}, without the target's "x". The
// target itself is changed and returned, and a null target stays null even when a source is given.
TEST_F(AskHelpTest, MergeOfTwoMapsIsShallowAndKeepsAnAbsentTarget) {
  EXPECT_EQ(TKAskHelpHandler::mergeTwoMaps(nullptr, nullptr), nullptr);
  KWRef<KWMap> empty = KWMakeRef<KWMap>();
  EXPECT_EQ(TKAskHelpHandler::mergeTwoMaps(nullptr, empty.get()), nullptr);
  KWRef<KWMap> target = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"a": {"x": 1}, "b": 2})"));
  KWRef<KWMap> source = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"a": {"y": 1}, "c": 3})"));
  EXPECT_EQ(TKAskHelpHandler::mergeTwoMaps(target.get(), source.get()), target.get());
  EXPECT_EQ(KWJsonUtil::getStringFromMap(target.get()), R"({"a":{"y":1},"b":2,"c":3})");
}

// The delta is read when the request is sent, not when it is queued. Posting is stopped first to
// hold the request back, then t-late is recorded, and the body still carries it next to the
// request's own "cid".
TEST_F(AskHelpTest, ChangesRecordedWhileTheRequestWaitsTravelWithIt) {
  state()->stopPosting();
  queue(manager.get(), kHelpRequestAskForHelp, R"({"cid": "t1"})", true);
  recordPut("trees", R"([{"cid": "t-late"}])");
  state()->resumePosting();
  // Long enough for the manager's next poll to notice that posting is allowed again and send the
  // head of the queue.
  app.advanceSeconds(0.25);
  ASSERT_EQ(path(), "user/u77/revive/request");
  EXPECT_NE(lastBodyText().find("t-late"), std::string::npos);
  EXPECT_EQ(lastBody()->getStringValueForKey("cid", ""), "t1");
}

// Two requests are queued at once, and whichever way the first one ends, its outcome has to be
// reported once before the second goes out. The periodic post stays stopped from the first request
// until the last has ended.
TEST_F(AskHelpTest, SecondRequestGoesOnlyAfterTheFirstOnesOutcome) {
  enum Finish { kSuccess, kRefusal, kResend };
  const struct {
    const char* name;
    Finish finish;
    const char* outcome;
  } cases[] = {
      {"success", kSuccess, "1:0 map"},
      {"refusal", kRefusal, "1:1013 none"},
      {"successful resend", kResend, "1:0 map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    // The manager is shared by the cases, so entries of the case before would spoil the comparison
    // with a single outcome.
    manager->outcomes.clear();
    queue(manager.get(), kHelpRequestAskForHelp);
    queue(manager.get(), kHelpRequestSendGift);
    ASSERT_EQ(fetches(), 1u);
    EXPECT_EQ(path(), "user/u77/revive/request");
    EXPECT_FALSE(poster()->isPostTimerRunning());
    if (c.finish == kRefusal) refuse(1013);
    // A lost connection is not an outcome yet: the same request goes out again at once, and the
    // answer below then ends it as an ordinary success.
    if (c.finish == kResend) {
      failNetwork();
      EXPECT_EQ(fetches(), 2u) << "resent at once";
      EXPECT_EQ(path(), "user/u77/revive/request");
    }
    // A refusal has already ended the first request and sent the second, so an answer here would
    // go to the wrong one. In the other two cases the first request is still open.
    if (c.finish != kRefusal) answer(R"({"ok": 1})");
    EXPECT_EQ(path(), "user/u77/voucher/send");
    EXPECT_EQ(manager->outcomes, std::vector<std::string>{c.outcome}) << "reported once";
    EXPECT_FALSE(poster()->isPostTimerRunning()) << "stopped while a request waits";
    answer();
    EXPECT_EQ(manager->outcomes.size(), 2u);
    EXPECT_TRUE(manager->getRequestQueue().empty());
    EXPECT_TRUE(poster()->isPostTimerRunning()) << "resumed when the queue runs empty";
  }
}

// A refusal is final: there is no resend, the code reaches the manager, and the changes the
// request took return to the pending delta. Code 1014 on a removal is reported as 0, yet its
// changes come back like those of the others.
TEST_F(AskHelpTest, RefusalsReachTheManagerAndGiveTheChangesBack) {
  const struct {
    helpRequestTag kind;
    int code;
    const char* outcome;
  } cases[] = {
      {kHelpRequestRemoveFromServer, 1014, "3:0 none"},  // a cancel of what is gone is done
      {kHelpRequestAskForHelp, 1014, "1:1014 none"},
      {kHelpRequestSendGift, 1015, "4:1015 none"},
      {kHelpRequestDoHelp, 1016, "2:1016 none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    manager->outcomes.clear();
    recordPut("trees", R"([{"cid": "t9"}])");
    queue(manager.get(), c.kind, "{}", true);
    EXPECT_FALSE(pending("\"t9\""));
    refuse(c.code);
    EXPECT_EQ(manager->outcomes, std::vector<std::string>{c.outcome});
    EXPECT_TRUE(pending("\"t9\"")) << "the refused request stored nothing";
    delta()->resetDelta();
  }
}

// The first failure resends the same body at once. The second sends nothing more: the changes go
// to the local file and back into the pending delta, and a restart is requested, seen here after
// one frame. The manager is not called, so the queue does not move on.
TEST_F(AskHelpTest, TwoTransportFailuresRestartWithTheChangesInTheLocalFile) {
  recordPut("trees", R"([{"cid": "t-lost"}])");
  queue(manager.get(), kHelpRequestAskForHelp, R"({"cid": "t-lost"})", true);
  // Kept to prove that the resend repeats the first body instead of building a new one from the
  // delta, from which t-lost has already been taken.
  const std::string firstBody = lastBodyText();
  const int before = restarts();
  // A code outside the refusals is a transport failure too.
  refuse(1012);
  ASSERT_EQ(fetches(), 2u);
  EXPECT_EQ(lastBodyText(), firstBody) << "the resend keeps the body";
  EXPECT_EQ(restarts(), before);
  failNetwork();
  EXPECT_EQ(fetches(), 2u);
  EXPECT_TRUE(manager->outcomes.empty()) << "the manager hears nothing";
  EXPECT_NE(readFile(TKGameState::getLocalFilePath()).find("t-lost"), std::string::npos);
  EXPECT_TRUE(pending("\"t-lost\""));
  app.step();
  EXPECT_EQ(restarts(), before + 1);
}

// An array is valid JSON but not a map, so the request still counts as a success with code 0 and
// the manager gets a null response.
TEST_F(AskHelpTest, ReplyWithoutAResponseMapIsPassedAsNone) {
  queue(manager.get(), kHelpRequestAskForHelp);
  answer("[1, 2]");
  EXPECT_EQ(manager->outcomes, std::vector<std::string>{"1:0 none"});
}

// The post is left unanswered and its success is relayed by hand, which shows that this call, not
// the passing of time, sends the waiting request.
TEST_F(AskHelpTest, QueuedDuringAPostWaitsForItsSuccess) {
  poster()->postGameState();
  ASSERT_EQ(fetches(), 1u);
  queue(manager.get(), kHelpRequestAskForHelp);
  app.advanceSeconds(1);
  EXPECT_EQ(fetches(), 1u) << "nothing is sent while the post runs";
  manager->gameStatePostSuccess();
  EXPECT_EQ(fetches(), 2u);
  EXPECT_EQ(path(), "user/u77/revive/request");
  // A second report while the request is in flight must not send it again; the head stays in the
  // queue until its own answer comes.
  manager->gameStatePostSuccess();
  EXPECT_EQ(fetches(), 2u) << "the head in flight is left alone";
}

// Nothing is relayed by hand here. The first answer ends the post, whose handler then lets the
// game state's tree revival manager send its request; the second answer ends that request and
// empties the queue.
TEST_F(AskHelpTest, TreeRevivalRequestIsSentWhenThePostHandlerReportsSuccess) {
  TKTreeRevivalManager* revivals = state()->getTreeRevivalManager();
  poster()->postGameState();
  queue(revivals, kHelpRequestAskForHelp, R"({"cid": "t1"})");
  EXPECT_EQ(fetches(), 1u);
  answer();
  ASSERT_EQ(fetches(), 2u);
  EXPECT_EQ(path(), "user/u77/revive/request");
  answer();
  EXPECT_TRUE(revivals->getRequestQueue().empty());
}

// No running post will report success while posting is disabled, so the manager polls instead.
// Polling has to end once the request is sent, or the further second would send it twice.
TEST_F(AskHelpTest, QueuedWhilePostingIsDisabledPollsUntilItResumes) {
  state()->stopPosting();
  queue(manager.get(), kHelpRequestAskForHelp);
  EXPECT_TRUE(manager->isPolling());
  app.advanceSeconds(1);
  EXPECT_EQ(fetches(), 0u);
  state()->resumePosting();
  app.advanceSeconds(0.25);
  EXPECT_EQ(fetches(), 1u);
  EXPECT_FALSE(manager->isPolling());
  app.advanceSeconds(1);
  EXPECT_EQ(fetches(), 1u) << "sent once";
}

// An emptied queue normally starts the periodic post again. The mode changes while the request is
// in flight, so the check has to be made when the answer arrives, not when the request is queued;
// the file write timer stays off too.
TEST_F(AskHelpTest, PeriodicPostStaysStoppedWhenTheQueueEmptiesDuringAVisit) {
  queue(manager.get(), kHelpRequestDoHelp);
  state()->setGameMode(kGameModeVisitingNeighbour);
  answer();
  EXPECT_FALSE(poster()->isPostTimerRunning());
  EXPECT_FALSE(state()->isFileWriteTimerScheduled());
  state()->setGameMode(kGameModeOwnFarm);
}

// The handler is sent directly, without a queue, so it can outlive its manager. Its pointer to the
// manager becomes null when the manager is destroyed, and the reply then only moves the handler to
// its final state.
TEST_F(AskHelpTest, ReplyAfterTheManagerWentReachesNoManager) {
  const struct {
    const char* name;
    bool refused;
    int state;
  } cases[] = {
      {"success", false, TKAskHelpHandler::kStateSucceeded},
      {"refusal", true, TKAskHelpHandler::kStateFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto gone = engine::RefPtr<RecordingHelpManager>::adopt(new RecordingHelpManager());
    auto handler = engine::RefPtr<TKTreeRevivalHandler>::adopt(new TKTreeRevivalHandler(kHelpRequestAskForHelp));
    handler->prepareDeltaToPostWR(KWJsonUtil::createKWMapFromString("{}"), false);
    handler->setDelegate(gone.get());
    handler->sendRequestToServer();
    ASSERT_EQ(handler->getState(), TKAskHelpHandler::kStateInFlight);
    gone.reset();
    EXPECT_EQ(handler->getDelegate(), nullptr) << "the handler watches its manager";
    if (c.refused)
      refuse(1014);
    else
      answer();
    EXPECT_EQ(handler->getState(), c.state);
  }
}

// Two of the four entries cannot be read, the number 7 and the one with an empty id. They are
// logged by their index and skipped, and loading still returns true. A null array is accepted as
// well and leaves the two loaded records in place.
TEST_F(AskHelpTest, RecordsAreAddedAndRemovedByClientId) {
  KWRef<KWArray> entries = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(
      R"([{"cid": "t1", "help_status": 1}, 7, {"cid": "", "help_status": 1}, {"cid": "t2", "help_status": 2}])"));
  os::testing::clearLog();
  EXPECT_TRUE(manager->loadFromServer(entries.get()));
  EXPECT_TRUE(os::testing::logContains("help record 1 (no map) cannot be read; skipped"));
  EXPECT_TRUE(os::testing::logContains("help record 2 () cannot be read; skipped"));
  EXPECT_TRUE(manager->loadFromServer(nullptr));
  ASSERT_EQ(manager->getHelpItems()->count(), 2);
  // A separate object that shares only the id with the loaded record, so removal must compare
  // client ids and not pointers. The second removal finds no match and leaves t2 alone.
  KWRef<TKHelpModel> probe = KWMakeRef<TKHelpModel>();
  probe->setClientID("t1");
  manager->removeObject(probe.get());
  manager->removeObject(probe.get());
  ASSERT_EQ(manager->getHelpItems()->count(), 1);
  EXPECT_EQ(static_cast<TKHelpModel*>(manager->getHelpItems()->getValueAtIndex(0))->getClientID(), "t2");
}

// A derived manager that shows the tree messages, as the tree revival manager will.
class BubbleManager : public TKAskHelpManager {
 public:
  // The message is scheduled before the base call because that call takes the request off the
  // queue, while the bubble still needs the handler's position. Code 1014 arrives here as
  // kHelpRequestNotFound.
  void askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* response, tk_kHelpRequestErrorCode code,
                              int tag) override {
    if (handler && code == kHelpRequestNotFound) scheduleErrorMessage("gone", handler->getPosition());
    TKAskHelpManager::askHelpSuccessCallback(handler, response, code, tag);
  }
};

// Text and position are stored as soon as the refusal arrives, but the label is only created on
// the following frame, so the test looks for it before and after one step.
TEST_F(AskHelpTest, ErrorBubbleShowsOnTheNextFrameAtTheRequestsPosition) {
  auto bubbles = engine::RefPtr<BubbleManager>::adopt(new BubbleManager());
  auto* handler = new TKTreeRevivalHandler(kHelpRequestAskForHelp);
  handler->setPosition(engine::Point(40, 60));
  bubbles->updateHandlerQueue(handler);
  handler->release();
  refuse(1014);
  EXPECT_EQ(bubbles->getErrorText(), "gone");
  EXPECT_EQ(bubbles->getErrorPosition().x, 40);
  // Searches every label in the app by its text, so the check does not depend on which node the
  // bubble is added to.
  auto shown = [this] {
    for (engine::LabelTTF* label : app.findAll<engine::LabelTTF>())
      if (std::string(label->getString()) == "gone") return true;
    return false;
  };
  EXPECT_FALSE(shown()) << "not before the next frame";
  app.step();
  EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace postingtests
