// Device facts and actions through the Java helpers: decoded answers, neutral values when a helper
// is missing, and the texts each action passes.
#include <gtest/gtest.h>

#include <functional>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "tests/support/UtilTestFixture.h"
#include "platform/os/os.h"

namespace {

// Runs KWUtil's device calls against Java classes whose answers the fixture scripts. A test first
// sets an answer or removes a class, then calls KWUtil, and finally compares the returned value or
// the recorded arguments. The getters that return plain text share one table, which is read once
// with the classes removed and once with answers set.
const char* const kUtil = "com/vrl/kitewing/modules/UtilHelper";
const char* const kCore = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kWebView = "com/vrl/kitewing/modules/WebViewHelper";

class KWUtilDeviceTest : public UtilTestFixture {};

// Ties a Java method to the KWUtil function that must call it. The two names may differ:
// getNetworkType asks getNetworkName, and getAppStoreLink asks getAppStoreHttpLink.
struct TextFact {
  const char* method;
  std::function<std::string()> read;
};

const TextFact kTextFacts[] = {
    {"getUDID", KWUtil::getUDID},
    {"getOSVersion", KWUtil::getOSVersion},
    {"getDeviceName", KWUtil::getDeviceName},
    {"getAndroidID", KWUtil::getAndroidID},
    {"getMacAddress", KWUtil::getMacAddress},
    {"getNetworkName", KWUtil::getNetworkType},
    {"getAppVersionName", KWUtil::getAppVersionName},
    {"getBuildNumber", KWUtil::getBuildNumber},
    {"getGameConfigurations", KWUtil::getGameConfigurations},
    {"getAppStoreHttpLink", KWUtil::getAppStoreLink},
};

TEST_F(KWUtilDeviceTest, MissingHelpersGiveNeutralValues) {
  removeClass(kUtil);
  // The loading dialog state is asked of this class, the other facts of UtilHelper, so both have
  // to go.
  removeClass(kCore);
  for (const TextFact& fact : kTextFacts) {
    SCOPED_TRACE(fact.method);
    EXPECT_EQ(fact.read(), "");
  }
  EXPECT_EQ(KWUtil::getBundledVersion(), 0.0f);
  EXPECT_EQ(KWUtil::getDevicePlatform(), 0);
  EXPECT_EQ(KWUtil::getScreenSizeInches(), 0.0f);
  EXPECT_FALSE(KWUtil::isLoadingDialogShowing());
  // Without the helper the date falls back to the seconds as text, not to an empty string.
  EXPECT_EQ(KWUtil::getformatedDateFromSeconds(90), "90");
  EXPECT_EQ(KWUtil::getSHA256("salt and secret"), "");
  // Actions do nothing.
  KWUtil::quitGame();
  KWUtil::showAlertDialog("a", "b");
  KWUtil::openURL("http://example.com");
}

TEST_F(KWUtilDeviceTest, AnswersArriveDecoded) {
  for (const TextFact& fact : kTextFacts) {
    // The method name inside the answer exposes a getter wired to the wrong Java method, and the
    // two-byte letter shows that text beyond ASCII survives the trip.
    answer(kUtil, fact.method, "()Ljava/lang/String;", std::string("answer of ") + fact.method + " \xC3\xA9");
  }
  answer(kUtil, "getAppVersion", "()F", 1.25f);
  answer(kUtil, "getDevicePlatform", "()I", 2);
  answer(kUtil, "getScreenSizeInches", "()F", 6.5f);
  answer(kCore, "isLoadingDialogShowing", "()Z", true);
  answer(kUtil, "getFormatedDate", "(Ljava/lang/String;)Ljava/lang/String;", "4 May 2024 10:30");
  // Has the length of a SHA-256 digest in hex, 32 bytes as 64 digits. The helper does the hashing,
  // so the test only needs a text it can recognise.
  answer(kUtil, "calculateSHA256", "(Ljava/lang/String;)Ljava/lang/String;", std::string(64, 'a'));

  for (const TextFact& fact : kTextFacts) {
    SCOPED_TRACE(fact.method);
    EXPECT_EQ(fact.read(), std::string("answer of ") + fact.method + " \xC3\xA9");
  }
  EXPECT_FLOAT_EQ(KWUtil::getBundledVersion(), 1.25f);
  EXPECT_EQ(KWUtil::getDevicePlatform(), 2);
  EXPECT_FLOAT_EQ(KWUtil::getScreenSizeInches(), 6.5f);
  EXPECT_TRUE(KWUtil::isLoadingDialogShowing());
  EXPECT_EQ(KWUtil::getformatedDateFromSeconds(-90), "4 May 2024 10:30");
  // The outer list has one entry per call, so this also proves a single call, with the negative
  // number passed on as text.
  EXPECT_EQ(calls(kUtil, "getFormatedDate"), (std::vector<std::vector<std::string>>{{"-90"}}));
  EXPECT_EQ(KWUtil::getSHA256("abc"), std::string(64, 'a'));
  EXPECT_EQ(calls(kUtil, "calculateSHA256"), (std::vector<std::vector<std::string>>{{"abc"}}));
}

// A text handed over to be hashed reaches the helper whole, bytes past a NUL included.
TEST_F(KWUtilDeviceTest, AHandedOverTextToHashArrivesWhole) {
  answer(kUtil, "calculateSHA256", "(Ljava/lang/String;)Ljava/lang/String;", std::string(64, 'b'));
  // The explicit length 5 keeps the NUL, giving 100005 bytes; reading the text as a C string would
  // stop after "salt".
  const std::string text = std::string("salt\0", 5) + std::string(100000, 'r');
  // The call gets a temporary copy to take over, so text is still whole for the comparison below.
  EXPECT_EQ(KWUtil::getSHA256(std::string(text)), std::string(64, 'b'));
  EXPECT_EQ(calls(kUtil, "calculateSHA256"), (std::vector<std::vector<std::string>>{{text}}));
}

// Here the method exists and returns a Java null, a different path from a missing class but with
// the same empty result.
TEST_F(KWUtilDeviceTest, ANullTextResultIsEmpty) {
  answer(kUtil, "getUDID", "()Ljava/lang/String;", jni::Null{});
  EXPECT_EQ(KWUtil::getUDID(), "");
}

// Each row names the exact Java signature, since JNI finds a method by name and signature
// together. The percent signs in the share texts must arrive unchanged, which fails if a text is
// ever used as a format string.
TEST_F(KWUtilDeviceTest, ActionsPassTheirTextsInOrder) {
  const char* const two = "(Ljava/lang/String;Ljava/lang/String;)V";
  const char* const one = "(Ljava/lang/String;)V";
  const struct {
    const char* className;
    const char* method;
    const char* signature;
    std::function<void()> act;
    std::vector<std::string> passed;
  } cases[] = {
      {kCore, "showAlertDialog", two, [] { KWUtil::showAlertDialog("Title", "Body"); }, {"Title", "Body"}},
      {kCore, "showExitDialog", "()V", [] { KWUtil::showExitDialog(); }, {}},
      {kCore, "showLoadingDialog", two, [] { KWUtil::showProgressDialog("Wait", "Loading"); }, {"Wait", "Loading"}},
      {kCore, "hideLoadingDialog", "()V", [] { KWUtil::hideProgressDialog(); }, {}},
      {kWebView, "openUrl", one, [] { KWUtil::openURL("https://farm.example/"); }, {"https://farm.example/"}},
      {kUtil, "openAppGooglePlay", "()V", [] { KWUtil::openAppStore(); }, {}},
      {kUtil, "openFanPage", one, [] { KWUtil::openFanPage("fan"); }, {"fan"}},
      {kUtil, "quitGame", "()V", [] { KWUtil::quitGame(); }, {}},
      {kUtil, "saveUserLanguage", one, [] { KWUtil::saveUserLanguage("fr"); }, {"fr"}},
      {kUtil, "tapjoyPPEActionComplete", one, [] { KWUtil::tapjoyPPEActionComplete("ppe"); }, {"ppe"}},
      {kUtil, "smsShare", one, [] { KWUtil::smsShare("50% off"); }, {"50% off"}},
      {kUtil, "emailShare", two, [] { KWUtil::emailShare("Hi", "Come %s play"); }, {"Hi", "Come %s play"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Void methods need an answer too, so that the method exists when act runs.
    answer(c.className, c.method, c.signature, jni::Null{});
    c.act();
    // For an action without texts this expects one call with an empty argument list, which is not
    // the same as no call.
    EXPECT_EQ(calls(c.className, c.method), (std::vector<std::vector<std::string>>{c.passed}));
  }
  EXPECT_TRUE(os::testing::logContains("emailShare JNI"));
}

}  // namespace
