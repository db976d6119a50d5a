// Friend-code requests against the scripted Java side: the two request texts, and the identity
// service's answer handed back five seconds later, never to a requester that has gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ServicesFixture.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraNetworkDelegate.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/String.h"
#include "platform/java/TesseraIdentityHelper.h"

namespace {

using javaside::kTesseraIdentityHelper;

// Drives TesseraFriendCodeManager from both ends: a request is checked by the Java call it leaves
// in the script, and an answer is made by calling the native initialAuthenticationCompleted, which
// serves friend requests as well. The manager holds an answer for five seconds of the manual clock
// and then calls the requester its last request named, so the tests advance time in quarter
// seconds before they read the recorded events. A callback is stored as one text of outcome, code
// and reply, which lets a single comparison cover order, number and content.
class RecordingRequester : public TesseraNetworkDelegate {
 public:
  void webResponseSuccess(const std::string& reply, int code) override {
    events.push_back("success " + std::to_string(code) + " " + reply);
    if (releaseManager) releaseManager();
  }
  void webResponseFailure(const std::string& reply, int code) override {
    events.push_back("failure " + std::to_string(code) + " " + reply);
  }
  std::vector<std::string> events;
  std::function<void()> releaseManager;
};

// A dictionary of texts in the order given.
engine::RefPtr<engine::Dictionary> parameters(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto dict = engine::RefPtr<engine::Dictionary>::retain(engine::Dictionary::create());
  for (const auto& [key, value] : entries) dict->setObject(engine::String::create(value), key);
  return dict;
}

class FriendCodeTest : public servicestest::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    manager_ = new TesseraFriendCodeManager();
  }
  void TearDown() override {
    // Released before the base class takes down the headless engine, whose clock drives the
    // manager's wait. The pointer is null when a test has already given the reference up.
    if (manager_) manager_->release();
    ServicesFixture::TearDown();
  }

  void answer(const std::string& reply, int32_t code) {
    report(kTesseraIdentityHelper, "initialAuthenticationCompleted", reply, code);
  }

  TesseraFriendCodeManager* manager_ = nullptr;
  RecordingRequester requester_;
};

TEST_F(FriendCodeTest, TheAuthenticationTextIsTheEncodedParametersInTheirOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* text;
  };
  // Keys and values are escaped before they are joined, so the & and = inside X&app_id=evil become
  // %26 and %3D and the text keeps two parameters. The space in the key gives %20, not +, and the
  // two bytes C3 A9 give %C3%A9, while ~ . _ and - stay as they are.
  const Case cases[] = {
      {"two entries", {{"referral_code", "AB12"}, {"app_id", "tx-1"}}, "referral_code=AB12&app_id=tx-1"},
      {"a typed code cannot add a parameter",
       {{"referral_code", "X&app_id=evil"}, {"app_id", "tx-1"}},
       "referral_code=X%26app_id%3Devil&app_id=tx-1"},
      {"other bytes", {{"k y", "a\"b/~._-"}, {"\xC3\xA9", "%"}}, "k%20y=a%22b%2F~._-&%C3%A9=%25"},
      {"no entries", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    manager_->sendInitialAuthentication(&requester_, parameters(c.entries).get(), "https://ref.example/auth");
    const javaside::JavaCall call = script().last("sendInitialAuthentication");
    EXPECT_EQ(call.classPath, kTesseraIdentityHelper);
    EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(call.args, (jni::Args{std::string("https://ref.example/auth"), std::string(c.text)}));
  }
  manager_->sendInitialAuthentication(&requester_, nullptr, "A");
  EXPECT_EQ(script().last("sendInitialAuthentication").args[1].asString(), "");
}

TEST_F(FriendCodeTest, TheFriendRequestIsTheAddressTheEncodedValuesAndTheFriendsQuery) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* text;
  };
  // Keys are dropped; the values are escaped and joined with &. So 4&2 and y give 4%262&y, placed
  // straight after the address A and before the fixed query.
  const Case cases[] = {
      {"one value", {{"response", "42"}}, "A42/friends&type=name&output=names&http-auth=1"},
      {"two values", {{"response", "4&2"}, {"x", "y"}}, "A4%262&y/friends&type=name&output=names&http-auth=1"},
      {"no values", {}, "A/friends&type=name&output=names&http-auth=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager_->sendFriendRequest(&requester_, parameters(c.entries).get(), "A");
    const javaside::JavaCall call = script().last("sendFriendRequest");
    EXPECT_EQ(call.classPath, kTesseraIdentityHelper);
    EXPECT_EQ(call.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(call.args, jni::Args{std::string(c.text)});
  }
}

// Nineteen frames make 4.75 seconds and the twentieth makes 5.0, which pins the wait to one frame.
// The outcome depends on the code and not on the reply: 200 with an empty text succeeds, while
// 201, or 500 with a well-formed reply, fails after the same wait.
TEST_F(FriendCodeTest, TheAnswerArrivesFiveSecondsLaterAndOnlyStatus200IsASuccess) {
  struct Case {
    int32_t code;
    const char* reply;
    const char* event;
  };
  const Case cases[] = {{200, "", "success 200 "},
                        {200, "{\"response\":\"r\"}", "success 200 {\"response\":\"r\"}"},
                        {201, "ok", "failure 201 ok"},
                        {0, "", "failure 0 "},
                        {500, "{\"response\":\"r\"}", "failure 500 {\"response\":\"r\"}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    requester_.events.clear();
    manager_->sendInitialAuthentication(&requester_, parameters({{"referral_code", "AB"}}).get(), "A");
    answer(c.reply, c.code);
    advanceQuarters(19);
    EXPECT_TRUE(requester_.events.empty()) << "not before 5.0 seconds";
    advanceQuarters(1);
    EXPECT_EQ(requester_.events, std::vector<std::string>{c.event});
  }
}

// The first answer fixes the due time at 5.0 seconds; the second, at 2.5, changes code and text
// without moving it. The 20 further frames run to 10.0 seconds, past 7.5, where a wait of the
// second answer's own would have ended.
TEST_F(FriendCodeTest, ASecondAnswerDuringTheWaitReplacesTheFirstAndKeepsTheTime) {
  manager_->sendFriendRequest(&requester_, parameters({{"response", "42"}}).get(), "A");
  answer("first", 500);
  advanceQuarters(10);
  answer("second", 200);
  advanceQuarters(10);
  EXPECT_EQ(requester_.events, std::vector<std::string>{"success 200 second"});
  advanceQuarters(20);
  EXPECT_EQ(requester_.events.size(), 1u);
}

TEST_F(FriendCodeTest, TheAnswerReachesTheManagerThatSentTheLastRequest) {
  RecordingRequester other;
  engine::RefPtr<TesseraFriendCodeManager> second = engine::RefPtr<TesseraFriendCodeManager>::adopt(
      new TesseraFriendCodeManager());
  manager_->sendInitialAuthentication(&requester_, parameters({}).get(), "A");
  second->sendFriendRequest(&other, parameters({}).get(), "A");
  answer("r", 200);
  advanceQuarters(20);
  EXPECT_TRUE(requester_.events.empty());
  EXPECT_EQ(other.events, std::vector<std::string>{"success 200 r"});

  // A manager that has gone is no longer the target: the answer is dropped.
  second = {};
  answer("late", 200);
  advanceQuarters(20);
  // The first manager is still alive here, yet the late answer does not fall back to it.
  EXPECT_TRUE(requester_.events.empty());
}

// The requester goes at 2.0 seconds, three before the delivery. Nothing tells the manager, so the
// destruction itself must clear its pointer, or the delivery at 5.0 would call a dead object.
TEST_F(FriendCodeTest, NoAnswerReachesARequesterDestroyedBeforeItsTime) {
  auto gone = std::make_unique<RecordingRequester>();
  manager_->sendInitialAuthentication(gone.get(), parameters({{"referral_code", "AB"}}).get(), "A");
  answer("r", 200);
  advanceQuarters(8);
  gone.reset();
  EXPECT_EQ(manager_->getDelegate(), nullptr);
  advanceQuarters(20);

  // The manager still serves a new requester.
  manager_->sendFriendRequest(&requester_, parameters({{"response", "1"}}).get(), "A");
  answer("again", 200);
  advanceQuarters(20);
  EXPECT_EQ(requester_.events, std::vector<std::string>{"success 200 again"});
}

// The release may destroy the manager while its own delivery is still on the stack, so that code
// must not touch the manager after the callback unless it holds a reference. Setting manager_ to
// null keeps TearDown from releasing it twice.
TEST_F(FriendCodeTest, ARequesterMayReleaseItsManagerInItsCallback) {
  requester_.releaseManager = [this] {
    manager_->release();
    manager_ = nullptr;
  };
  manager_->sendInitialAuthentication(&requester_, parameters({}).get(), "A");
  answer("r", 200);
  advanceQuarters(20);
  EXPECT_EQ(requester_.events, std::vector<std::string>{"success 200 r"});
  EXPECT_EQ(manager_, nullptr);
  answer("after", 200);
  advanceQuarters(20);
  EXPECT_EQ(requester_.events.size(), 1u);
}

// A request that cannot reach Java brings no failure callback; the requester simply hears nothing.
// The 40 frames are ten seconds, twice the normal wait, so a delayed report would show.
TEST_F(FriendCodeTest, WithoutTheIdentityServiceNothingIsSentAndNothingArrives) {
  script().removeMethod(kTesseraIdentityHelper, "sendInitialAuthentication");
  manager_->sendInitialAuthentication(&requester_, parameters({{"referral_code", "AB"}}).get(), "A");
  advanceQuarters(40);
  EXPECT_EQ(script().count("sendInitialAuthentication"), 0u);
  EXPECT_TRUE(requester_.events.empty());
}

}  // namespace
