// The mail composers: the exact feedback and invite bodies for given user information and
// device facts, the extra text, the heading, and nothing at all when the Java method is missing.
#include <gtest/gtest.h>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/email/KWEmailWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/KWEmailController.h"
#include "platform/os/os.h"

namespace {

// The class path under which the tests take composer methods away or switch to the desktop
// composer.
const char* const kMail = javaside::kEmailController;

// The opening of each feedback body. It repeats the device facts scripted in SetUp and the game
// name from the installed config, so a change to either place needs the same change here. The
// network name is scripted there too, but it stands after the user fields and so belongs to each
// case's tail.
const char kFeedbackHead[] =
    "\n\n*****Do not change below*****\n"
    "DEVICE: Pixel 7, OS: 14, MEID: udid-77, GAME: Hollowmere, BUILD: 812, VERSION: 2.3.1";

// Runs the composers against a scripted Java side: device facts come from fixed answers, and each
// call made to Java is recorded with its arguments for the test to inspect.
class KWEmailWrapperTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    installSharedGameConfig(R"({"game_name": "Hollowmere"})");
    const struct {
      const char* method;
      const char* value;
    } facts[] = {{"getDeviceName", "Pixel 7"}, {"getOSVersion", "14"},         {"getUDID", "udid-77"},
                 {"getBuildNumber", "812"},    {"getAppVersionName", "2.3.1"}, {"getNetworkName", "WIFI"}};
    for (const auto& f : facts) script().setReturn(javaside::kUtilHelper, f.method, std::string(f.value));
    // Drops whatever the setup recorded, so that sent() and the check for no calls at all see only
    // what the test itself caused.
    script().clearCalls();
  }

  // The heading and body of the one call of the method.
  std::pair<std::string, std::string> sent(const char* method) {
    // Filters by method name, because building a body also asks Java for device facts and those
    // calls land in the same record.
    const auto calls = script().calls(method);
    EXPECT_EQ(calls.size(), 1u);
    // ASSERT_EQ cannot be used in a function that returns a value, so the empty case returns by
    // hand; without it calls[0] would read past the end of an empty list.
    if (calls.empty()) return {};
    return {calls[0].args.at(0).asString(), calls[0].args.at(1).asString()};
  }
};

// User information is a comma list read by position: level, nick, id, then V1 to V3. Absent fields
// print as empty, fields after the sixth are ignored, and an empty field keeps its place: "7,,u-1"
// gives level 7, no nick and id u-1.
TEST_F(KWEmailWrapperTest, FeedbackBodyIsExact) {
  const struct {
    const char* userInfo;
    const char* tail;
  } cases[] = {
      {"12,Rosa,u-991", ", User Nick: Rosa, User Id: u-991, User Level: 12, V1: , V2: , V3: , Network: WIFI"},
      {"12,Rosa,u-991,a,b,c", ", User Nick: Rosa, User Id: u-991, User Level: 12, V1: a, V2: b, V3: c, Network: WIFI"},
      {"12,Rosa,u-991,a,b,c,d,e", ", User Nick: Rosa, User Id: u-991, User Level: 12, V1: a, V2: b, V3: c, Network: WIFI"},
      {"", ", User Nick: , User Id: , User Level: , V1: , V2: , V3: , Network: WIFI"},
      {"7,,u-1", ", User Nick: , User Id: u-1, User Level: 7, V1: , V2: , V3: , Network: WIFI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userInfo);
    EXPECT_EQ(KWUtil::getFeedbackBody(c.userInfo), std::string(kFeedbackHead) + c.tail);
  }
}

// The link comes first in the input and last in the body, the code the other way round. A link
// alone leaves the code empty but keeps its label, and a third field is ignored.
TEST_F(KWEmailWrapperTest, InviteBodyIsExact) {
  const struct {
    const char* userInfo;
    const char* body;
  } cases[] = {
      {"https://get.example/farm,u-991",
       "*****Hollowmere*****\n Join me in Hollowmere & get a reward by entering my \ncode: u-991, "
       "Link to download: https://get.example/farm"},
      {"https://get.example/farm",
       "*****Hollowmere*****\n Join me in Hollowmere & get a reward by entering my \ncode: , "
       "Link to download: https://get.example/farm"},
      {"link,code,ignored",
       "*****Hollowmere*****\n Join me in Hollowmere & get a reward by entering my \ncode: code, "
       "Link to download: link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userInfo);
    EXPECT_EQ(KWUtil::getIviteEmailBody(c.userInfo), c.body);
  }
}

TEST_F(KWEmailWrapperTest, EachComposerGetsTheHeadingAndItsBody) {
  KWEmailWrapper::openEmailDialog("Feedback-Hollowmere;help@farm.example", "", "12,Rosa,u-991");
  auto feedback = sent("openEmailDialog");
  EXPECT_EQ(feedback.first, "Feedback-Hollowmere;help@farm.example");
  // The exact text is pinned by the body tests above, so comparing with the builder is enough to
  // show that the composer passes it on unchanged. The empty extra text must add nothing, not even
  // a separator.
  EXPECT_EQ(feedback.second, KWUtil::getFeedbackBody("12,Rosa,u-991"));

  KWEmailWrapper::openInviteEmailDialog("Invite to Hollowmere;", "", "link,u-1");
  EXPECT_EQ(sent("openInviteEmailDialog"), std::make_pair(std::string("Invite to Hollowmere;"),
                                                           KWUtil::getIviteEmailBody("link,u-1")));
  KWEmailWrapper::openInviteSmsDialog("Invite to Hollowmere;", "", "link,u-1");
  EXPECT_EQ(sent("openInviteSmsDialog"), std::make_pair(std::string("Invite to Hollowmere;"),
                                                         KWUtil::getIviteEmailBody("link,u-1")));
}

// The extra text is joined with a comma and a space: the invite body for "link,u-1" ends in "Link
// to download: link", so the message ends in "link, see you".
TEST_F(KWEmailWrapperTest, AnExtraTextFollowsTheBody) {
  KWEmailWrapper::openEmailDialog("h;", "my farm froze", "12,Rosa,u-991");
  EXPECT_EQ(sent("openEmailDialog").second, KWUtil::getFeedbackBody("12,Rosa,u-991") + ", my farm froze");
  KWEmailWrapper::openInviteSmsDialog("h;", "see you", "link,u-1");
  EXPECT_EQ(sent("openInviteSmsDialog").second, KWUtil::getIviteEmailBody("link,u-1") + ", see you");
}

TEST_F(KWEmailWrapperTest, AMissingComposerDoesNothing) {
  for (const char* method : {"openEmailDialog", "openInviteEmailDialog", "openInviteSmsDialog"})
    script().removeMethod(kMail, method);
  // Capturing starts before the three requests, so the log check at the end covers all of them.
  os::testing::captureLog();
  KWEmailWrapper::openEmailDialog("h;", "x", "12,Rosa,u-991");
  KWEmailWrapper::openInviteEmailDialog("h;", "x", "link,u-1");
  KWEmailWrapper::openInviteSmsDialog("h;", "x", "link,u-1");
  // Looks at calls of every method, not just the composers: a body built and then thrown away
  // would show up here as questions about the device.
  EXPECT_TRUE(script().calls().empty()) << "no body was built: no device fact was asked for";
  EXPECT_FALSE(os::testing::logContains("getFeedbackBody"));
}

TEST_F(KWEmailWrapperTest, TheDesktopComposerSplitsTheHeading) {
  // From here the mail class is served by the desktop composer, which keeps what it was given in
  // composed() instead of leaving recorded arguments to read.
  script().useDesktop(kMail);
  KWEmailWrapper::openEmailDialog("Feedback-Hollowmere;help@farm.example", "", "1,a,b");
  KWEmailWrapper::openInviteSmsDialog("Invite to Hollowmere;", "", "link,u-1");
  const auto composed = javaside::KWEmailController::composed();
  // Stops the test on a wrong count, since the lines below index both entries. Two entries also
  // means that the list was empty when the test began.
  ASSERT_EQ(composed.size(), 2u);
  EXPECT_EQ(composed[0].composer, "email");
  EXPECT_EQ(composed[0].subject, "Feedback-Hollowmere");
  // The heading carries subject and recipient in one text, split at the semicolon. "Invite to
  // Hollowmere;" has nothing after it, so its recipient is empty and the semicolon is not part of
  // the subject.
  EXPECT_EQ(composed[0].recipient, "help@farm.example");
  EXPECT_EQ(composed[1].composer, "inviteSms");
  EXPECT_EQ(composed[1].subject, "Invite to Hollowmere");
  EXPECT_EQ(composed[1].recipient, "");
  EXPECT_EQ(composed[1].body, KWUtil::getIviteEmailBody("link,u-1"));
}

}  // namespace
