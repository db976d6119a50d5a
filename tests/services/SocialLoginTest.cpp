// The social login wrapper and its bridge against the scripted Java side: the login result
// becomes the one user record, the saved record, the Java calls of every request, and the
// reports routed to the delegate of the last request.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/social/SLCUser.h"
#include "ServicesFixture.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"

namespace {

using javaside::kCentralizedSocialHelper;
// Exercises SLCSocialWrapper, which turns login texts from Java into one SLCUser and passes
// reports on to a single delegate. A request that takes a delegate stores it and makes the wrapper
// the target of the natives; a report is then queued by the Java side and runs when the engine
// thread is drained. Record and delegate are independent: after a request, a login fills the
// record even if the delegate has gone, while before any request it is dropped whole. Saving goes
// the other way, from a record to a JSON text handed to saveUser.
const char kUtilHelperClass[] = "com/vrl/kitewing/modules/UtilHelper";

class RecordingSocialDelegate : public SLCSocialWrapperDelegate {
 public:
  void SLSocialWrapperSuccess(SLCUser* u) override {
    // Keeps the bare pointer without owning it, so that tests can compare it with getUser() and
    // show that the delegate is given the wrapper's own record and not a copy.
    user = u;
    events.push_back("success");
  }
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& a, const std::string& b) override {
    events.push_back("friends " + a + " | " + b);
  }
  void facebookConnectionFailed(const std::string& message) override { events.push_back("fbFailed " + message); }
  void socialProcessStarted() override { events.push_back("started"); }
  void socialProcessEnded() override { events.push_back("ended"); }
  void onSocialInviteSuccess(const std::string& text) override { events.push_back("invite " + text); }
  void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) override {
    events.push_back("picture " + path + " " + std::to_string(tag) + " " + userId);
  }
  void SLSocialWrapperFailed(const std::string& reason) override { events.push_back("failed " + reason); }

  SLCUser* user = nullptr;
  std::vector<std::string> events;
};

// Holds all twelve keys of a record. Gender, login type and user type are written as texts, not as
// JSON numbers, which is also the form that saveUser receives.
const char kFullLogin[] =
    R"({"id": "key-77", "username": "Ann", "email": "ann@example.org", "fbId": "fb-5", "fbName": "Ann B",
        "inviteCode": "INV-3", "joiningDate": "2024-02-01", "gender": "2", "amazonId": "amz-1",
        "amazonName": "Ann A", "loginType": "4", "userType": "9"})";

class SocialLoginTest : public servicestest::ServicesFixture {
 protected:
  SLCSocialWrapper* wrapper() { return SLCSocialWrapper::sharedInstance(); }
  void login(const std::string& text) { report(kCentralizedSocialHelper, "loginSucceed", text); }

  RecordingSocialDelegate delegate_;
};

TEST_F(SocialLoginTest, ALoginResultBecomesTheUserAndReachesTheDelegate) {
  wrapper()->initiateProcessWithDelegate(&delegate_);
  ASSERT_EQ(callsOf(kCentralizedSocialHelper, "processLogin").size(), 1u);
  EXPECT_EQ(script().last("processLogin").signature, "()V");

  login(kFullLogin);
  ASSERT_EQ(delegate_.events, std::vector<std::string>{"success"});
  SLCUser* user = wrapper()->getUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(delegate_.user, user);
  EXPECT_EQ(user->getUserKey(), "key-77");
  EXPECT_EQ(user->getUserName(), "Ann");
  EXPECT_EQ(user->getUserEmail(), "ann@example.org");
  EXPECT_EQ(user->getFBID(), "fb-5");
  EXPECT_EQ(user->getFBName(), "Ann B");
  EXPECT_EQ(user->getInviteCode(), "INV-3");
  EXPECT_EQ(user->getJoiningDate(), "2024-02-01");
  EXPECT_EQ(user->getGender(), 2);
  EXPECT_EQ(user->getAmazonId(), "amz-1");
  EXPECT_EQ(user->getAmazonName(), "Ann A");
  EXPECT_EQ(user->getLoginType(), 4);
  EXPECT_EQ(user->getUserType(), 9);

  // Only that a login arrived reaches the log, never what identifies the player.
  EXPECT_TRUE(os::testing::logContains("a login arrived"));
  // The check above has found a line in this same log, so not finding these texts means that they
  // were left out and not that nothing was logged.
  for (const char* secret : {"key-77", "ann@example.org", "fb-5"}) {
    EXPECT_FALSE(os::testing::logContains(secret)) << secret;
  }
}

TEST_F(SocialLoginTest, NumbersAndGenderAreReadStrictlyAndMissingKeysGiveEmptyFields) {
  struct Case {
    const char* login;
    int gender;
    int loginType;
    int userType;
  };
  // The two types take their leading digits: 3abc gives 3, while x1 and the empty text give 0.
  // Gender must match 1 or 2 exactly, so 01, a 1 after a space, and 3 all give 0. The cases share
  // one record and their order matters: the second leaves user type 7, and the third, which has no
  // such key, must bring it back to 0.
  const Case cases[] = {
      {R"({"gender": "1", "loginType": "3abc", "userType": ""})", 1, 3, 0},
      {R"({"gender": "2", "loginType": "12", "userType": "7"})", 2, 12, 7},
      {R"({"gender": "01", "loginType": "x1"})", 0, 0, 0},
      {R"({"gender": " 1"})", 0, 0, 0},
      {R"({"gender": "3"})", 0, 0, 0},
      {R"({})", 0, 0, 0},
  };
  wrapper()->initiateProcessWithDelegate(&delegate_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    login(c.login);
    SLCUser* user = wrapper()->getUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getGender(), c.gender);
    EXPECT_EQ(user->getLoginType(), c.loginType);
    EXPECT_EQ(user->getUserType(), c.userType);
  }
  // The last login had no texts at all: every text field is empty again.
  EXPECT_EQ(wrapper()->getUser()->getUserKey(), "");
  EXPECT_EQ(wrapper()->getUser()->getAmazonName(), "");
}

TEST_F(SocialLoginTest, ASecondLoginOverwritesTheSameRecord) {
  wrapper()->initiateProcessWithDelegate(&delegate_);
  login(kFullLogin);
  SLCUser* first = wrapper()->getUser();
  login(R"({"id": "key-78", "username": "Bo"})");
  // The record is refilled in place, so a pointer taken after the first login stays valid and
  // shows the new player. Nothing of the old one may remain: fbName was Ann B and is empty now,
  // because the second text does not name it.
  EXPECT_EQ(wrapper()->getUser(), first);
  EXPECT_EQ(delegate_.user, first);
  EXPECT_EQ(first->getUserKey(), "key-78");
  EXPECT_EQ(first->getFBName(), "");
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"success", "success"}));
}

TEST_F(SocialLoginTest, ALoginTextThatIsNoObjectIsAFailureAndKeepsTheRecord) {
  wrapper()->initiateProcessWithDelegate(&delegate_);
  login(kFullLogin);
  login("[1, 2]");
  // Finding the prefix at position 0 accepts any reason after it. The text [1, 2] is valid JSON,
  // so it is the kind of value that is refused here, before a field of the record is touched.
  EXPECT_EQ(delegate_.events.back().rfind("failed", 0), 0u);
  EXPECT_EQ(wrapper()->getUser()->getUserKey(), "key-77");
}

TEST_F(SocialLoginTest, TheSavedRecordIsJsonOfTextsWithGenderAsItWasRead) {
  struct Case {
    int gender;
    const char* written;
  };
  for (const Case& c : {Case{0, "0"}, Case{1, "1"}, Case{2, "2"}}) {
    SCOPED_TRACE(c.gender);
    SLCUser user;
    user.setUserKey("key-\"1\"");
    user.setUserEmail("a@b.c");
    user.setGender(c.gender);
    user.setUserType(7);
    user.setLoginType(2);
    // The three genders share one script, so the earlier saveUser calls are cleared to make the
    // count of one below hold for this case.
    script().clearCalls();
    wrapper()->saveUserData(&user);

    ASSERT_EQ(callsOf(kCentralizedSocialHelper, "saveUser").size(), 1u);
    EXPECT_EQ(script().last("saveUser").signature, "(Ljava/lang/String;)V");
    KWRef<KWMap> saved =
        KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(script().last("saveUser").args[0].asString()));
    ASSERT_TRUE(saved);
    // Twelve keys, the same number as in a full login text. The fallback ? tells a key that is
    // absent from one that holds an empty text, so fbId, which was never set, must still be
    // written. The quotes inside the user key come back unchanged, which shows that the text was
    // escaped.
    EXPECT_EQ(saved->count(), 12);
    EXPECT_EQ(saved->getStringValueForKey("id", "?"), "key-\"1\"");
    EXPECT_EQ(saved->getStringValueForKey("email", "?"), "a@b.c");
    EXPECT_EQ(saved->getStringValueForKey("fbId", "?"), "");
    EXPECT_EQ(saved->getStringValueForKey("gender", "?"), c.written);
    EXPECT_EQ(saved->getStringValueForKey("userType", "?"), "7");
    EXPECT_EQ(saved->getStringValueForKey("loginType", "?"), "2");
  }
}

TEST_F(SocialLoginTest, ASavedRecordLogsInAgainUnchanged) {
  // From here on the class answers by itself: the text given to saveUser comes back as a login at
  // the next processLogin, which the second half of the test depends on. The drain after a request
  // lets that login run.
  javaside::JavaSide::instance().script().useDesktop(kCentralizedSocialHelper);
  wrapper()->initiateProcessWithDelegate(&delegate_);
  drain();
  login(kFullLogin);
  // A copy by value, because the next login refills the same object; a pointer would end up
  // comparing the record with itself.
  SLCUser before = *wrapper()->getUser();
  wrapper()->saveUserData(wrapper()->getUser());
  EXPECT_FALSE(os::testing::logContains("key-77"));

  // Spoils one field on purpose. The other fields would match even if no login arrived, but gender
  // goes from 2 to 0 here and can return to 2 only through the saved text.
  wrapper()->getUser()->setGender(0);
  wrapper()->initiateProcessWithDelegate(&delegate_);
  drain();
  const SLCUser* after = wrapper()->getUser();
  EXPECT_EQ(after->getGender(), before.getGender());
  EXPECT_EQ(after->getUserKey(), before.getUserKey());
  EXPECT_EQ(after->getLoginType(), before.getLoginType());
  EXPECT_EQ(after->getAmazonId(), before.getAmazonId());
}

TEST_F(SocialLoginTest, EachRequestMakesItsJavaCall) {
  struct Case {
    const char* name;
    std::function<void(SLCSocialWrapper*, SLCSocialWrapperDelegate*)> request;
    const char* classPath;
    const char* method;
    const char* signature;
    jni::Args args;
  };
  const char* const fourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  // The profile picture is the odd one out: it goes to another class, and the wrapper's order of
  // user id and tag is turned round, so fb-9 and 41 are sent as 41 and fb-9. The friend list takes
  // two texts that do not reach Java, hence its empty argument list.
  const Case cases[] = {
      {"facebook login", [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->initiateFacebookLoginWithDelegate(d); },
       kCentralizedSocialHelper, "loginFacebook", "()V", {}},
      {"facebook logout", [](SLCSocialWrapper* w, SLCSocialWrapperDelegate*) { w->logoutFB(); },
       kCentralizedSocialHelper, "logoutFacebook", "()V", {}},
      {"wall post",
       [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->postMessageOnWall(d, "title", "", "footer", "http://p"); },
       kCentralizedSocialHelper, "postMsgToFacebookWall", fourTexts,
       {std::string("title"), std::string(""), std::string("footer"), std::string("http://p")}},
      {"profile picture",
       [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->getProfilePictureForUser(d, "fb-9", 41); },
       kUtilHelperClass, "getPictureForFacebookId", "(ILjava/lang/String;)V", {int32_t{41}, std::string("fb-9")}},
      {"friend list",
       [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->loadFriendListWithDelegate(d, "unused", "texts"); },
       kCentralizedSocialHelper, "showFriendsList", "()V", {}},
      {"friends who play",
       [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->getFriendsListWithInstalledGameWithDelegate(d); },
       kCentralizedSocialHelper, "getInstalledGameFriendsList", "()V", {}},
      {"feed invite", [](SLCSocialWrapper* w, SLCSocialWrapperDelegate* d) { w->inviteViaFBWithDelegate(d); },
       kCentralizedSocialHelper, "inviteViaFbFeed", "()V", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    c.request(wrapper(), &delegate_);
    const std::vector<javaside::JavaCall> calls = script().calls();
    // Fatal, because calls[0] is read next. The count is of all calls to Java, so a request may
    // not first ask something else, such as whether the player is logged in.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, c.classPath);
    EXPECT_EQ(calls[0].method, c.method);
    EXPECT_EQ(calls[0].signature, c.signature);
    EXPECT_EQ(calls[0].args, c.args);
  }
}

TEST_F(SocialLoginTest, QueriesAnswerWhatJavaSaysAndFalseWhenTheMethodIsMissing) {
  struct Query {
    const char* method;
    bool (SLCSocialWrapper::*ask)() const;
  };
  const Query queries[] = {{"getIsFacebookLoggedIn", &SLCSocialWrapper::getIsFacebookLoggedIn},
                           {"getIsExistingUser", &SLCSocialWrapper::getIsExistingUser},
                           {"getIsUserLoginScreen", &SLCSocialWrapper::getIsUserLoginScreen}};
  for (const Query& q : queries) {
    SCOPED_TRACE(q.method);
    script().setReturn(kCentralizedSocialHelper, q.method, true);
    EXPECT_TRUE((wrapper()->*q.ask)());
    EXPECT_EQ(script().last(q.method).signature, "()Z");
    // Removed after it has answered true, so the false below cannot come from an answer that the
    // wrapper remembered.
    script().removeMethod(kCentralizedSocialHelper, q.method);
    EXPECT_FALSE((wrapper()->*q.ask)());
  }
}

TEST_F(SocialLoginTest, ReportsReachTheDelegateOfTheLastRequestWithTheirValuesInOrder) {
  // Any request that takes a delegate will do: asking for a picture also brings this delegate the
  // friends, failure, process and invite reports that follow.
  wrapper()->getProfilePictureForUser(&delegate_, "fb-9", 41);
  report(kCentralizedSocialHelper, "getInstallGameFriendsSuccess", std::string("ids"), std::string("names"));
  report(kCentralizedSocialHelper, "facebookConnectionFailed", std::string("offline"));
  report(kCentralizedSocialHelper, "processStarted");
  report(kCentralizedSocialHelper, "processEnded");
  report(kCentralizedSocialHelper, "socialInviteSuccess", std::string("sent"));
  // Java sends the pixels, their count, two sizes, the user id, the tag and the file path.
  report(kUtilHelperClass, "nativeFbUserName", javaside::NullIntArray{}, int32_t{0}, int32_t{50}, int32_t{50},
         std::string("fb-9"), int32_t{41}, std::string("/pics/fb-9.png"));
  // Of the seven picture values, the path, the tag and the user id are passed on, in that order.
  // The pixel array may be null with a count of 0, as it is here, since the picture is handed over
  // as a file path.
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"friends ids | names", "fbFailed offline", "started", "ended",
                                                         "invite sent", "picture /pics/fb-9.png 41 fb-9"}));
  // A report does not clear the delegate; logging out keeps it too.
  wrapper()->logoutFB();
  report(kCentralizedSocialHelper, "processStarted");
  EXPECT_EQ(delegate_.events.back(), "started");
}

// Two features waiting for pictures at once: each gets the one it asked for, though the later
// became current; one nobody asked for goes to the current delegate.
TEST_F(SocialLoginTest, APictureReachesTheDelegateThatAskedForIt) {
  RecordingSocialDelegate news;
  wrapper()->getProfilePictureForUser(&delegate_, "fb-9", 41);
  wrapper()->getProfilePictureForUser(&news, "fb-3", 2);
  wrapper()->getProfilePictureForUser(&news, "fb-9", 2);
  auto picture = [this](const char* id, int32_t tag) {
    report(kUtilHelperClass, "nativeFbUserName", javaside::NullIntArray{}, int32_t{0}, int32_t{50}, int32_t{50},
           std::string(id), tag, std::string("/pics/") + id + ".png");
  };
  picture("fb-9", 41);
  picture("fb-3", 2);
  picture("fb-9", 2);
  picture("fb-7", 5);
  // A second reply to a request already answered is nobody's but the current delegate's.
  picture("fb-9", 41);
  EXPECT_EQ(delegate_.events, (std::vector<std::string>{"picture /pics/fb-9.png 41 fb-9"}));
  EXPECT_EQ(news.events, (std::vector<std::string>{"picture /pics/fb-3.png 2 fb-3", "picture /pics/fb-9.png 2 fb-9",
                                                    "picture /pics/fb-7.png 5 fb-7",
                                                    "picture /pics/fb-9.png 41 fb-9"}));
}

// One asker's handler closes another that waits for the same picture: that one is asked nothing.
TEST_F(SocialLoginTest, AnAskerThatGoesWhileAPictureIsHandedOverIsSkipped) {
  struct Closing : RecordingSocialDelegate {
    std::unique_ptr<RecordingSocialDelegate> other;
    void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) override {
      RecordingSocialDelegate::onSocialProffileImageDownload(path, tag, userId);
      other.reset();
    }
  };
  Closing first;
  first.other = std::make_unique<RecordingSocialDelegate>();
  wrapper()->getProfilePictureForUser(&first, "fb-9", 41);
  wrapper()->getProfilePictureForUser(first.other.get(), "fb-9", 41);
  report(kUtilHelperClass, "nativeFbUserName", javaside::NullIntArray{}, int32_t{0}, int32_t{50}, int32_t{50},
         std::string("fb-9"), int32_t{41}, std::string("/pics/fb-9.png"));
  EXPECT_EQ(first.events, (std::vector<std::string>{"picture /pics/fb-9.png 41 fb-9"}));
  EXPECT_EQ(first.other, nullptr);
}

TEST_F(SocialLoginTest, WithoutADelegateOnlyTheFriendsWhoPlayAreKept) {
  wrapper()->getFriendsListWithInstalledGameWithDelegate(&delegate_);
  // Drops the delegate but leaves the wrapper as the target of the natives, so the reports still
  // arrive. The friends are stored in the wrapper and can be fetched later, while the started
  // event has nobody to go to and is lost.
  wrapper()->invalidateDelegate();
  report(kCentralizedSocialHelper, "getInstallGameFriendsSuccess", std::string("ids"), std::string("names"));
  report(kCentralizedSocialHelper, "processStarted");
  login(kFullLogin);
  EXPECT_TRUE(delegate_.events.empty());
  EXPECT_EQ(wrapper()->getInstalledFriendsFirst(), "ids");
  EXPECT_EQ(wrapper()->getInstalledFriendsSecond(), "names");
}

TEST_F(SocialLoginTest, ReportsBeforeAnyRequestAreDropped) {
  // Creates the instance without making a request, so the natives have no target although the
  // wrapper exists. The login then leaves no record, in contrast to one that arrives after a
  // request whose delegate has gone. The null result depends on the fixture purging the shared
  // instance between tests.
  wrapper();
  login(kFullLogin);
  report(kCentralizedSocialHelper, "processStarted");
  EXPECT_EQ(wrapper()->getUser(), nullptr);
}

TEST_F(SocialLoginTest, ADestroyedDelegateIsNoLongerCalled) {
  auto gone = std::make_unique<RecordingSocialDelegate>();
  wrapper()->inviteViaFBWithDelegate(gone.get());
  // The Java side reports after the feature closed; the work is already queued.
  ASSERT_TRUE(javaside::callNativeNow(kCentralizedSocialHelper, "socialInviteSuccess", std::string("late")));
  // The report was made with callNativeNow and not with report, which would have drained at once.
  // The work is therefore queued while the delegate lives and runs after it has gone, so the
  // delegate has to be looked up when the work runs, not when it is queued.
  gone.reset();
  drain();
  report(kCentralizedSocialHelper, "processEnded");
  login(kFullLogin);
  // Losing the delegate does not undo the request: the wrapper is still the target, and the login
  // fills the record with nobody to tell.
  EXPECT_NE(wrapper()->getUser(), nullptr);

  // Another delegate's end leaves the current one in place.
  wrapper()->inviteViaFBWithDelegate(&delegate_);
  { RecordingSocialDelegate other; }
  // The other delegate was never set on the wrapper and has just been destroyed. Its end may clear
  // the wrapper's pointer only if that pointer is its own; clearing it regardless would lose this
  // report.
  report(kCentralizedSocialHelper, "socialInviteSuccess", std::string("sent"));
  EXPECT_EQ(delegate_.events, std::vector<std::string>{"invite sent"});
}

}  // namespace
