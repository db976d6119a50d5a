// The partner services wrapper and its bridge against the scripted Java side: the Java call of
// every request, the callback target rule, the friend-code lookup with its delayed reply, and
// the invite code the SDK asks for.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "ServicesFixture.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "services/tessera/TesseraX.h"
#include "platform/java/TesseraEventsHelper.h"
#include "platform/java/TesseraFacebookHelper.h"
#include "platform/java/TesseraIdentityHelper.h"
#include "platform/java/TesseraInAppHelper.h"

namespace {

using javaside::kTesseraEventsHelper;
using javaside::kTesseraFacebookHelper;
using javaside::kTesseraIdentityHelper;
using javaside::kTesseraInAppHelper;
// Exercises TesseraX in both directions. A request goes out as a Java call, which the tests
// compare by class, method, signature and arguments; reports come in through exported natives and
// reach the wrapper's delegate, provided an earlier request has made the wrapper their target. A
// lookup reply takes a longer path: it is held for three seconds of the manual clock and then
// delivered as onCompletion followed by tesseraProcessEnded. The wrapper is one shared instance,
// purged by the base fixture after a test, so that a test such as the one on dropped reports
// starts without a target.
const char kGooglePlusHelper[] = "com/larkspurplay/tessera/TesseraGooglePlusHelper";

class RecordingTesseraDelegate : public TesseraWrapperDelegate {
 public:
  void tesseraWrapperInstalledFriendsSuccess(const std::string& a, const std::string& b) override {
    events.push_back("friends " + a + " | " + b);
  }
  void tesseraProcessStarted() override { events.push_back("started"); }
  void tesseraProcessEnded() override { events.push_back("ended"); }
  void onCompletion(const std::string& reply) override {
    events.push_back("completion " + reply);
    // Takes the delegate away in the middle of a delivery, between the completion and the end of
    // the process, to see whether the wrapper looks at its delegate again before the second call.
    if (clearOnCompletion) TesseraX::sharedInstance()->setDelegate(nullptr);
  }

  bool clearOnCompletion = false;
  std::vector<std::string> events;
};

KWRef<KWArray> codes(const std::vector<std::string>& texts) {
  KWRef<KWArray> array = KWMakeRef<KWArray>();
  // The temporary reference ends with this statement, so the code relies on the array holding the
  // element itself.
  for (const std::string& t : texts) array->addValue(KWMakeRef<KWString>(t).get());
  return array;
}

class PartnerServicesTest : public servicestest::ServicesFixture {
 protected:
  TesseraX* tessera() { return TesseraX::sharedInstance(); }
  void replyToLookup(const std::string& reply) {
    report(kTesseraIdentityHelper, "membershipFriendListCompleted", reply);
  }
  // The array text of the last member lookup, read back by the JSON reader.
  std::vector<std::string> sentCodes() {
    const javaside::JavaCall call = script().last("findMemberWithFriendCode");
    KWRef<KWArray> sent = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(call.args[0].asString()));
    std::vector<std::string> out;
    // An argument that does not parse as an array gives null. The failure is recorded with
    // ADD_FAILURE because the fatal ASSERT macros cannot be used in a function that returns a
    // value; the empty result then fails the caller's comparison as well.
    if (!sent) {
      ADD_FAILURE() << "not a JSON array: " << call.args[0].asString();
      return out;
    }
    for (int i = 0; i < sent->count(); ++i) out.push_back(sent->getStringValueAtIndex(i, "<not a text>"));
    return out;
  }

  RecordingTesseraDelegate delegate_;
};

TEST_F(PartnerServicesTest, EachRequestMakesItsJavaCall) {
  struct Case {
    const char* name;
    std::function<void(TesseraX*, TesseraWrapperDelegate*)> request;
    const char* classPath;
    const char* method;
    const char* signature;
    jni::Args args;
  };
  // The table below stores s.c_str(), a bare pointer, so this string has to outlive the cases and
  // stay unchanged while they run.
  const std::string s = "(Ljava/lang/String;)V";
  const char* const fourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  const Case cases[] = {
      {"sister game", [](TesseraX* t, TesseraWrapperDelegate*) { t->openGlitterpop(); }, kTesseraEventsHelper,
       "openGlitterpop", "()V", {}},
      {"event", [](TesseraX* t, TesseraWrapperDelegate*) { t->logEvent("featured"); }, kTesseraEventsHelper,
       "reportEvent", s.c_str(), {std::string("featured")}},
      {"event with empty parameters", [](TesseraX* t, TesseraWrapperDelegate*) { t->logEventWithParams("lvl", ""); },
       kTesseraEventsHelper, "reportEventWithParams", "(Ljava/lang/String;Ljava/lang/String;)V",
       {std::string("lvl"), std::string("")}},
      {"google plus", [](TesseraX* t, TesseraWrapperDelegate*) { t->loadGooglePlus("http://g"); },
       kTesseraEventsHelper, "loadGooglePlusEvent", s.c_str(), {std::string("http://g")}},
      {"hide google plus", [](TesseraX* t, TesseraWrapperDelegate*) { t->hideGooglePlusBtn(); },
       kTesseraEventsHelper, "hideGooglePlus", "()V", {}},
      {"facebook invite", [](TesseraX* t, TesseraWrapperDelegate* d) { t->inviteFacebookFriendsWithDelegate(d); },
       kTesseraFacebookHelper, "inviteFriends", "()V", {}},
      {"friends who play",
       [](TesseraX* t, TesseraWrapperDelegate* d) { t->getFacebookInstalledFriendsWithDelegate(d); },
       kTesseraFacebookHelper, "getInstalledFriends", "()V", {}},
      {"wall post drops the fifth text",
       [](TesseraX* t, TesseraWrapperDelegate* d) { t->postMsgOnFacebookWallWithDelegate(d, "a", "b", "", "d", "e"); },
       kTesseraFacebookHelper, "postMsgToFacebookWall", fourTexts,
       {std::string("a"), std::string("b"), std::string(""), std::string("d")}},
      {"facebook logout", [](TesseraX* t, TesseraWrapperDelegate*) { t->logoutFromFacebook(); },
       kTesseraFacebookHelper, "logout", "()V", {}},
      {"buy", [](TesseraX* t, TesseraWrapperDelegate*) { t->buyProduct("gems_100"); }, kTesseraInAppHelper,
       "buyProduct", s.c_str(), {std::string("gems_100")}},
      {"remove pending", [](TesseraX* t, TesseraWrapperDelegate*) { t->removePending(); }, kTesseraInAppHelper,
       "removeBuyPending", "()V", {}},
      {"consume pending", [](TesseraX* t, TesseraWrapperDelegate*) { t->consumePendingItem(); }, kTesseraInAppHelper,
       "consumePendingItems", "()V", {}},
      {"membership", [](TesseraX* t, TesseraWrapperDelegate*) { t->initializeTesseraMembership("INV-3", true); },
       kTesseraIdentityHelper, "initializeMemberIfExistWithCode", "(Ljava/lang/String;Z)V",
       {std::string("INV-3"), true}},
      {"member lookup", [](TesseraX* t, TesseraWrapperDelegate* d) { t->findMemberWithFriendCode(d, codes({"AB", "CD"}).get()); },
       kTesseraIdentityHelper, "findMemberWithFriendCode", s.c_str(), {std::string(R"(["AB","CD"])")}},
      {"member lookup without codes",
       [](TesseraX* t, TesseraWrapperDelegate* d) { t->findMemberWithFriendCode(d, nullptr); },
       kTesseraIdentityHelper, "findMemberWithFriendCode", s.c_str(), {std::string("[]")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    c.request(tessera(), &delegate_);
    const std::vector<javaside::JavaCall> calls = script().calls();
    // Fatal, because calls[0] is read next. Exactly one call also rules out a request that reaches
    // Java twice or makes a second call on the side.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, c.classPath);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    EXPECT_EQ(calls[0].args, c.args);
  }
}

TEST_F(PartnerServicesTest, QueriesAnswerWhatTheSdkSaysAndNeutralValuesWhenItCannotBeAsked) {
  script().setReturn(kTesseraFacebookHelper, "isFacebookLoggedIn", true);
  script().setReturn(kTesseraEventsHelper, "getIsTakeoversOffersAvailable", true);
  script().setReturn(kTesseraInAppHelper, "getInAppMappingForIdentifier", std::string("bundle.gems"));
  EXPECT_TRUE(tessera()->isFacebookLoggedIn());
  EXPECT_TRUE(tessera()->tesseraIsTakeoversOffersAvailable());
  EXPECT_EQ(tessera()->getBundleIdForProdcutId("gems_100"), "bundle.gems");
  EXPECT_EQ(script().last("getInAppMappingForIdentifier").args, jni::Args{std::string("gems_100")});

  // The methods are removed after they have answered true and a bundle id, so a wrapper that
  // remembered its last answer would fail here. With nobody to ask, the results are false and the
  // empty text.
  script().removeMethod(kTesseraFacebookHelper, "isFacebookLoggedIn");
  script().removeMethod(kTesseraEventsHelper, "getIsTakeoversOffersAvailable");
  script().removeMethod(kTesseraInAppHelper, "getInAppMappingForIdentifier");
  EXPECT_FALSE(tessera()->isFacebookLoggedIn());
  EXPECT_FALSE(tessera()->tesseraIsTakeoversOffersAvailable());
  EXPECT_EQ(tessera()->getBundleIdForProdcutId("gems_100"), "");
  for (const char* id : {"gems_100", "", "coins_9"}) EXPECT_EQ(tessera()->getLocalizedPriceForProductId(id), "");
}

// Setting a delegate is not enough: the natives need a target, and a request sets it. The early
// reports are dropped rather than queued, because after logEventWithParams the delegate holds a
// single event, the one from the repeated report, and neither the earlier friends nor the started
// event turns up.
TEST_F(PartnerServicesTest, ReportsAreDroppedUntilARequestMakesTheWrapperTheirTarget) {
  tessera()->setDelegate(&delegate_);
  report(kTesseraEventsHelper, "processStarted");
  report(kTesseraFacebookHelper, "getInstallGameFriendsSuccess", std::string("a"), std::string("b"));
  EXPECT_TRUE(delegate_.events.empty());

  // Reporting an event with parameters points the reports at the wrapper after its call.
  tessera()->logEventWithParams("lvl", "{}");
  report(kTesseraFacebookHelper, "getInstallGameFriendsSuccess", std::string("a"), std::string("b"));
  EXPECT_EQ(delegate_.events, std::vector<std::string>{"friends a | b"});
}

TEST_F(PartnerServicesTest, TheProcessBracketsOfEveryClassReachTheSameHandlers) {
  // Made for its side effect: this request points the natives at the wrapper. Without it the
  // reports below would be dropped, whatever the delegate.
  tessera()->logEvent("featured");
  tessera()->setDelegate(&delegate_);
  for (const char* classPath : {kTesseraFacebookHelper, kGooglePlusHelper, kTesseraEventsHelper}) {
    SCOPED_TRACE(classPath);
    delegate_.events.clear();
    report(classPath, "processStarted");
    report(classPath, "processEnded");
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"started", "ended"}));
  }
}

TEST_F(PartnerServicesTest, FriendCodesAreSentAsAJsonArrayWhateverTheyHold) {
  // Texts that would break an array glued together by hand. The third closes the string and the
  // array and opens new ones, so without escaping the text would no longer parse as these five
  // elements; the last checks that an empty code keeps its place. Reading the argument back with
  // the JSON reader leaves the exact style of escaping open.
  const std::vector<std::string> typed = {"A\"B", "back\\slash", "\"],[\"x", "line\nbreak", ""};
  tessera()->findMemberWithFriendCode(&delegate_, codes(typed).get());
  EXPECT_EQ(sentCodes(), typed);

  // An element that is no text counts as an empty code.
  KWRef<KWArray> mixed = codes({"AB"});
  mixed->addValue(KWMakeRef<KWInt>(5).get());
  tessera()->findMemberWithFriendCode(&delegate_, mixed.get());
  // The reader's fallback <not a text> would appear if the 5 had been sent as a number, so the
  // empty text shows that a string took its place and that the element was not skipped.
  EXPECT_EQ(sentCodes(), (std::vector<std::string>{"AB", ""}));
}

// Eleven frames make 2.75 seconds and the twelfth makes 3.0. Completion and end arrive in that
// same frame and in this order, so a delegate can use the reply before it is told that the process
// is over.
TEST_F(PartnerServicesTest, TheLookupReplyArrivesThreeSecondsLaterThenTheProcessEnds) {
  tessera()->findMemberWithFriendCode(&delegate_, codes({"AB"}).get());
  replyToLookup(R"([{"member":"m1"}])");
  advanceQuarters(11);
  EXPECT_TRUE(delegate_.events.empty()) << "not before 3.0 seconds";
  advanceQuarters(1);
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{R"(completion [{"member":"m1"}])", "ended"}));
  advanceQuarters(20);
  EXPECT_EQ(delegate_.events.size(), 2u) << "delivered once";
}

// The first reply sets the due time at 3.0 seconds; the second comes at 2.0 and replaces the text
// alone. Twelve more frames run to 6.0 seconds, past 5.0, where a wait started by the second reply
// would have ended.
TEST_F(PartnerServicesTest, AReplyDuringTheWaitReplacesTheTextAndKeepsTheTime) {
  tessera()->findMemberWithFriendCode(&delegate_, codes({"AB"}).get());
  replyToLookup("first");
  advanceQuarters(8);
  replyToLookup("second");
  advanceQuarters(4);
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"completion second", "ended"}));
  advanceQuarters(12);
  EXPECT_EQ(delegate_.events.size(), 2u);
}

// The wrapper has to read its delegate anew after onCompletion. A pointer kept in a local variable
// would still deliver the end to a delegate that has just signed off, and that may by then be
// destroyed.
TEST_F(PartnerServicesTest, ADelegateThatClearsItselfOnCompletionHearsNoEnd) {
  delegate_.clearOnCompletion = true;
  tessera()->findMemberWithFriendCode(&delegate_, codes({"AB"}).get());
  replyToLookup("r");
  advanceQuarters(12);
  EXPECT_EQ(delegate_.events, std::vector<std::string>{"completion r"});
}

TEST_F(PartnerServicesTest, AReplyIsNotDeliveredToADelegateDestroyedBeforeItsTime) {
  auto gone = std::make_unique<RecordingTesseraDelegate>();
  tessera()->findMemberWithFriendCode(gone.get(), codes({"AB"}).get());
  replyToLookup("r");
  advanceQuarters(4);
  gone.reset();
  // Destroying the delegate has to clear the wrapper's pointer by itself, since setDelegate was
  // not called. This happens at 1.0 second, two before the reply is due.
  EXPECT_EQ(tessera()->getDelegate(), nullptr);
  // A feature that takes the wrapper over meanwhile does not get the dropped reply.
  tessera()->setDelegate(&delegate_);
  // Runs from 1.0 to 4.0 seconds, past the due time of 3.0, with the new delegate in place. The
  // waiting reply belongs to the delegate that asked, not to whichever one is set when it falls
  // due.
  advanceQuarters(12);
  EXPECT_TRUE(delegate_.events.empty());

  // Without any delegate a reply is kept and dropped at its delivery.
  tessera()->setDelegate(nullptr);
  // Here the order is reversed: the reply comes while no delegate is set, and its three seconds
  // run out before one is. The later delegate then waits another three seconds and hears nothing,
  // so the reply was used up and not kept for it.
  replyToLookup("unheard");
  advanceQuarters(12);
  tessera()->setDelegate(&delegate_);
  advanceQuarters(12);
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(PartnerServicesTest, TheSdkIsAnsweredThePlayersInviteCode) {
  auto ask = [] { return javaside::callNativeForText(kTesseraIdentityHelper, "getInviteCode"); };
  // No player yet: the game's source gives the empty text.
  EXPECT_EQ(tessera()->getInviteCode(), "");
  // An optional that holds the empty text differs from an empty optional, so this also checks that
  // the native gave an answer at all.
  EXPECT_EQ(ask(), std::optional<std::string>(""));

  std::string code = "INV-9";
  // The lambda captures the local by reference, so assigning to code later changes what the source
  // returns without registering it again. For the same reason the source must not be asked once
  // this test body has ended.
  TesseraX::setInviteCodeSource([&code] { return code; });
  tessera()->initializeTesseraMembership("INV-9", true);
  EXPECT_EQ(ask(), std::optional<std::string>("INV-9"));
  EXPECT_EQ(tessera()->getInviteCode(), "INV-9");

  // Asked from the SDK's own thread, it is the copy the engine thread last read.
  code = "INV-10";
  std::optional<std::string> fromWorker;
  // The source already says INV-10, but the engine thread last read INV-9, and that copy is what
  // another thread gets. The test thread, which plays the engine thread, is blocked in join
  // meanwhile, so an answer that waited for queued engine work would never come. The join also
  // makes fromWorker ready to read here.
  std::thread worker([&] { fromWorker = ask(); });
  worker.join();
  EXPECT_EQ(fromWorker, std::optional<std::string>("INV-9"));
  EXPECT_EQ(tessera()->getInviteCode(), "INV-10");
  EXPECT_EQ(ask(), std::optional<std::string>("INV-10"));
}

}  // namespace
