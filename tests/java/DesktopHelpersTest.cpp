// The desktop core and utility helpers: files and folders on a temporary folder, asset copies,
// the loading dialog state, SHA-256 vectors, device facts and the build configuration from a
// settings file, and dates.
#include "tests/support/UtcTimeZone.h"
#include "tests/support/JavaCalls.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "tests/support/TempFolder.h"

#include "ProbeNatives.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/NativeMethods.h"
#include "platform/java/UtilHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using javaside::kCoreHelper;
using javaside::kUtilHelper;
using testsupport::callStatic;

// Each test drives the desktop helpers the way engine code does: callStatic takes a class path, a
// method name and a JNI signature, and the returned jni::Value is compared by type and value.
// Files live in a temporary folder owned by the fixture, while settings live in the one JavaSide
// instance shared by the process, so teardown resets them. The login test differs in that its
// result comes back through a native callback, which is redirected to the probe class and read
// from its records.
const char* const kPathSig = "(Ljava/lang/String;)Z";
const char* const kTwoPathSig = "(Ljava/lang/String;Ljava/lang/String;)Z";
const char* const kTextSig = "(Ljava/lang/String;)Ljava/lang/String;";

// Creates the parent folders first, because an ofstream does not create them and would fail
// silently. The unnamed stream is closed at the end of its statement, so the text is on disk
// before the helper under test looks for it.
void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class DesktopHelpersTest : public testsupport::DesktopJavaFixture {
 protected:
  void TearDown() override {
    // Settings outlive the fixture, so values loaded by one test would otherwise be read by the
    // next one in the same process.
    javaside::JavaSide::instance().settings().reset();
    DesktopJavaFixture::TearDown();
  }
  testsupport::TempFolder tmp_;
};

TEST_F(DesktopHelpersTest, FoldersAndFiles) {
  const std::string deep = tmp_.path() + "document/_meta/a";
  EXPECT_EQ(callStatic(kCoreHelper, "createDirectoryStructure", kPathSig, {deep}), jni::Value(true));
  EXPECT_EQ(callStatic(kCoreHelper, "createDirectoryStructure", kPathSig, {deep}), jni::Value(true))
      << "an existing folder counts";
  // The path names a folder, so existence is not limited to regular files.
  EXPECT_EQ(callStatic(kCoreHelper, "doFileExist", kPathSig, {deep}), jni::Value(true));

  // The paths b and c lie in different folders, which makes the later move change the folder as
  // well as the name.
  const std::string a = tmp_.path() + "a.txt", b = deep + "/b.txt", c = tmp_.path() + "c.txt";
  writeFile(a, "alpha");
  EXPECT_EQ(callStatic(kCoreHelper, "copyFile", kTwoPathSig, {a, b}), jni::Value(true));
  EXPECT_EQ(callStatic(kCoreHelper, "moveFile", kTwoPathSig, {b, c}), jni::Value(true));
  EXPECT_EQ(callStatic(kCoreHelper, "doFileExist", kPathSig, {b}), jni::Value(false));
  // Reading through c checks the content after both steps: a was copied to b, then b was moved to
  // c.
  std::ifstream in(c);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "alpha");
  EXPECT_EQ(callStatic(kCoreHelper, "deleteFileAtPath", kPathSig, {c}), jni::Value(true));
  // The first delete removed c, so this one has nothing to remove and answers false. The next two
  // calls rely on c being gone: it serves as the missing source, while a still exists as the
  // target.
  EXPECT_EQ(callStatic(kCoreHelper, "deleteFileAtPath", kPathSig, {c}), jni::Value(false));
  EXPECT_EQ(callStatic(kCoreHelper, "copyFile", kTwoPathSig, {c, a}), jni::Value(false));
  EXPECT_EQ(callStatic(kCoreHelper, "moveFile", kTwoPathSig, {c, a}), jni::Value(false));
  EXPECT_EQ(callStatic(kCoreHelper, "doFileExist", kPathSig, {""}), jni::Value(false));
}

TEST_F(DesktopHelpersTest, AssetsAreCopiedIntoTheWritableTree) {
  auto& settings = javaside::JavaSide::instance().settings();
  // assetsPath is the root that is read and externalWritablePath the root that is written, with an
  // "assets" folder added below it. So package/virtual_goods/pack.zip ends up as
  // ext/assets/virtual_goods/pack.zip.
  settings.set("assetsPath", tmp_.path() + "package");
  settings.set("externalWritablePath", tmp_.path() + "ext");
  writeFile(tmp_.path() + "package/virtual_goods/pack.zip", "zip");
  EXPECT_EQ(callStatic(kCoreHelper, "moveAssetsFileToExternalAssets", kPathSig, {"virtual_goods/pack.zip"}),
            jni::Value(true));
  EXPECT_TRUE(std::filesystem::is_regular_file(tmp_.path() + "ext/assets/virtual_goods/pack.zip"));
  EXPECT_EQ(callStatic(kCoreHelper, "moveAssetsFileToExternalAssets", kPathSig, {"virtual_goods/pack.zip"}),
            jni::Value(true)) << "already copied";
  EXPECT_EQ(callStatic(kCoreHelper, "moveAssetsFileToExternalAssets", kPathSig, {"absent.zip"}), jni::Value(false));
  // Joined to the assets root, this path leads back to the pack.zip that exists. The false answer
  // therefore comes from the ".." step and not from a missing file.
  EXPECT_EQ(callStatic(kCoreHelper, "moveAssetsFileToExternalAssets", kPathSig, {"../package/virtual_goods/pack.zip"}),
            jni::Value(false));
}

TEST_F(DesktopHelpersTest, LoadingDialogStateFollowsShowAndHide) {
  EXPECT_EQ(callStatic(kCoreHelper, "isLoadingDialogShowing", "()Z"), jni::Value(false));
  callStatic(kCoreHelper, "showLoadingDialog", "(Ljava/lang/String;Ljava/lang/String;)V", {"t", "m"});
  EXPECT_EQ(callStatic(kCoreHelper, "isLoadingDialogShowing", "()Z"), jni::Value(true));
  callStatic(kCoreHelper, "hideLoadingDialog", "()V");
  EXPECT_EQ(callStatic(kCoreHelper, "isLoadingDialogShowing", "()Z"), jni::Value(false));
}

TEST_F(DesktopHelpersTest, Sha256IsLowerCaseHex) {
  struct Vector {
    std::string input;
    const char* digest;
  };
  // The lengths exercise the padding. SHA-256 adds one marker byte and an 8-byte length to blocks
  // of 64 bytes: the 56-byte text needs 56 + 9 = 65 bytes and so spills into a second block, while
  // 1000 bytes fill 15 blocks and leave 40 for the last. The empty input still yields a full
  // digest.
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& v : vectors) {
    // The label is cut to 20 characters so that a failure on the 1000-byte input stays readable.
    SCOPED_TRACE(v.input.substr(0, 20));
    EXPECT_EQ(callStatic(kUtilHelper, "calculateSHA256", kTextSig, {v.input}), jni::Value(v.digest));
  }
}

TEST_F(DesktopHelpersTest, FactsAndConfigurationComeFromTheSettingsFile) {
  // device.json names this file without a folder, so the lookup has to start from the folder of
  // the settings file.
  writeFile(tmp_.path() + "build.json", "{\"game_id\": 5}");
  writeFile(tmp_.path() + "device.json",
            "{\"udid\": \"u-1\", \"appVersion\": 1.5, \"devicePlatform\": 3, "
            "\"gameConfigurationsFile\": \"build.json\"}");
  auto& settings = javaside::JavaSide::instance().settings();
  ASSERT_TRUE(settings.loadFile(tmp_.path() + "device.json"));
  EXPECT_EQ(callStatic(kUtilHelper, "getUDID", "()Ljava/lang/String;"), jni::Value("u-1"));
  // 1.5 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(callStatic(kUtilHelper, "getAppVersion", "()F"), jni::Value(1.5f));
  EXPECT_EQ(callStatic(kUtilHelper, "getDevicePlatform", "()I"), jni::Value(int32_t(3)));
  // The file's text is handed over as written, including the space after the colon. An object
  // given inline, as further down, is written out again without spaces.
  EXPECT_EQ(callStatic(kUtilHelper, "getGameConfigurations", "()Ljava/lang/String;"), jni::Value("{\"game_id\": 5}"));
  EXPECT_EQ(callStatic(kUtilHelper, "getNetworkName", "()Ljava/lang/String;"), jni::Value("WIFI")) << "a default";

  // Loading adds to what is already set: the udid from device.json is still there at the end. The
  // inline object takes precedence over the file named earlier.
  ASSERT_TRUE(settings.loadText("{\"gameConfigurations\": {\"game_code\": \"fm\"}}"));
  EXPECT_EQ(callStatic(kUtilHelper, "getGameConfigurations", "()Ljava/lang/String;"),
            jni::Value("{\"game_code\":\"fm\"}"));
  // Valid JSON is not enough, as the top level must be an object. A rejected text and an
  // unreadable file both answer false and leave the settings alone.
  EXPECT_FALSE(settings.loadText("[1, 2]"));
  EXPECT_FALSE(settings.loadFile(tmp_.path() + "absent.json"));
  EXPECT_EQ(callStatic(kUtilHelper, "getUDID", "()Ljava/lang/String;"), jni::Value("u-1")) << "earlier settings kept";
}

TEST_F(DesktopHelpersTest, SocialLoginAnswersWithTheSettingsAccount) {
  probe::clear();
  // Sends the login callbacks to the probe's loginSucceed and loginFailed, where they can be read
  // back.
  javaside::redirectNatives(javaside::kCentralizedSocialHelper, probe::kClass);
  auto& settings = javaside::JavaSide::instance().settings();
  struct Case {
    const char* settingsText;
    const char* method;
    const char* data;
  } cases[] = {
      {"{}", "loginFailed", "no account on this desktop"},
      {"{\"socialLogin\": {\"id\": \"k-1\", \"userType\": \"1\"}}", "loginSucceed",
       "{\"id\":\"k-1\",\"userType\":\"1\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settingsText);
    // Loading merges into existing settings, so the reset keeps an account from one case out of
    // the next, whatever their order.
    settings.reset();
    ASSERT_TRUE(settings.loadText(c.settingsText));
    probe::clear();
    callStatic(javaside::kCentralizedSocialHelper, "processLogin", "()V");
    // Nothing is drained first: the callback has to have run by the time processLogin returns.
    auto got = probe::deliveries();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, c.method);
    EXPECT_EQ(got[0].data, c.data);
  }
}

TEST_F(DesktopHelpersTest, FormattedDateStartsWithTheDayAndHoldsTheTime) {
  // The expected text holds only in UTC. 89999 seconds are one day (86400) plus 3599, which gives
  // 2 January at 00:59:59; another zone would shift the hour and perhaps the day.
  testsupport::UtcTimeZone utc;
  // Day of the month first; the time as hours:minutes:seconds, in the local zone.
  EXPECT_EQ(callStatic(kUtilHelper, "getFormatedDate", kTextSig, {"89999"}), jni::Value("2 Jan 1970 00:59:59"));
  // Text that is not a number comes back unchanged.
  EXPECT_EQ(callStatic(kUtilHelper, "getFormatedDate", kTextSig, {"soon"}), jni::Value("soon"));
}

TEST_F(DesktopHelpersTest, QuitGameAsksTheHostToStop) {
  // Quitting only raises a flag for the host loop to read, so the process lives on and the test
  // can check it.
  EXPECT_FALSE(javaside::JavaSide::instance().quitRequested());
  callStatic(kUtilHelper, "quitGame", "()V");
  EXPECT_TRUE(javaside::JavaSide::instance().quitRequested());
}

}  // namespace
