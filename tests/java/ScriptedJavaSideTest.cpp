// The scripted Java side: calls recorded with decoded arguments, scripted answers, removed
// methods, and asynchronous results delivered by id to exported natives on the engine thread.
#include "tests/support/JavaCalls.h"
#include "ProbeNatives.h"
#include "tests/support/ScriptedJavaFixture.h"

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using javaside::kCoreHelper;
using javaside::kNetworkHelper;
using javaside::kUtilHelper;
using testsupport::callStatic;

// Calls made through callStatic are recorded with their arguments and answered by a script, so
// tests can check both directions without real Java behaviour. Answers are neutral until a return
// value, a handler or the desktop version is set for a method. In the other direction, the script
// reports fetch and download results by id, calling the natives of whatever class the network
// helper is redirected to. Here that is the probe, cleared for each fixture test.
const char* const kFetchSig = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V";

class ScriptedJavaSideTest : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    probe::clear();
    javaside::redirectNatives(kNetworkHelper, probe::kClass);
  }
};

TEST_F(ScriptedJavaSideTest, RecordsFetchWithDecodedArguments) {
  callStatic(kNetworkHelper, "fetch", kFetchSig,
             {"http://h/p", jni::Null{}, "a=1&b=2", int32_t(7), int32_t(2), int32_t(30), int32_t(60), true});
  ASSERT_EQ(script().count("fetch"), 1u);
  const javaside::JavaCall call = script().last("fetch");
  EXPECT_EQ(call.classPath, kNetworkHelper);
  EXPECT_EQ(call.signature, kFetchSig);
  // The comparison covers types as well as values, so the null second argument must arrive as a
  // null and not as an empty string.
  const jni::Args expected = {"http://h/p", jni::Null{}, "a=1&b=2", int32_t(7), int32_t(2), int32_t(30), int32_t(60),
                              true};
  EXPECT_EQ(call.args, expected) << call.describe();
}

TEST_F(ScriptedJavaSideTest, AnswersAsScriptedAndNeutralOtherwise) {
  script().setReturn(kUtilHelper, "getUDID", "device-1");
  script().setReturn(kUtilHelper, "getAppVersion", 2.5f);
  // A handler computes its answer from the arguments of the call, where setReturn gives a fixed
  // value.
  script().setHandler(kUtilHelper, "calculateSHA256",
                      [](const jni::Args& a) { return jni::Value("digest of " + a[0].asString()); });
  EXPECT_EQ(callStatic(kUtilHelper, "getUDID", "()Ljava/lang/String;"), jni::Value("device-1"));
  EXPECT_EQ(callStatic(kUtilHelper, "getAppVersion", "()F"), jni::Value(2.5f));
  EXPECT_EQ(callStatic(kUtilHelper, "calculateSHA256", "(Ljava/lang/String;)Ljava/lang/String;", {"x"}),
            jni::Value("digest of x"));
  // With nothing scripted, the answer follows the return type in the signature: null for a string
  // and false for a boolean.
  EXPECT_TRUE(callStatic(kUtilHelper, "getOSVersion", "()Ljava/lang/String;").isNull());
  EXPECT_EQ(callStatic(kCoreHelper, "doFileExist", "(Ljava/lang/String;)Z", {"/"}), jni::Value(false));
  // Unscripted calls are recorded too: three scripted and two neutral make five.
  EXPECT_EQ(script().calls().size(), 5u);
}

TEST_F(ScriptedJavaSideTest, UseDesktopRunsTheRealBehaviourWhileRecording) {
  // The switch works for one method or, as below, for a whole class. The root folder exists, so
  // true can only come from the desktop code; the neutral answer would be false.
  script().useDesktop(kCoreHelper, "doFileExist");
  EXPECT_EQ(callStatic(kCoreHelper, "doFileExist", "(Ljava/lang/String;)Z", {"/"}), jni::Value(true));
  script().useDesktop(kUtilHelper);
  EXPECT_EQ(callStatic(kUtilHelper, "calculateSHA256", "(Ljava/lang/String;)Ljava/lang/String;", {"abc"}),
            jni::Value("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  EXPECT_EQ(script().count("doFileExist"), 1u);
  EXPECT_EQ(script().count("calculateSHA256"), 1u);
}

TEST_F(ScriptedJavaSideTest, RemovedMethodIsMissingUntilReinstalled) {
  script().removeMethod(kUtilHelper, "getUDID");
  // Starts as true, so the later false must have been written by the lookup.
  bool found = true;
  EXPECT_TRUE(callStatic(kUtilHelper, "getUDID", "()Ljava/lang/String;", {}, &found).isNull());
  EXPECT_FALSE(found);
  // A missing method fails at the lookup, before anything is recorded.
  EXPECT_EQ(script().count("getUDID"), 0u);
  // Installing the scripted side again puts the removed method back.
  javaside::JavaSide::instance().installScripted();
  callStatic(kUtilHelper, "getUDID", "()Ljava/lang/String;", {}, &found);
  EXPECT_TRUE(found);
}

// As on a device, the Java side calls the native on the thread that reports; handing the work to
// the engine thread is the native's job, so nothing is queued here.
TEST_F(ScriptedJavaSideTest, FetchAnswerByIdCallsTheNativeOnTheReportingThread) {
  std::thread::id reporter;
  std::thread worker([&] {
    reporter = std::this_thread::get_id();
    script().answerFetch(7, std::string("{\"ok\":1}"), std::string("cafe"));
    script().failFetch(8, 3);
    EXPECT_EQ(jni::localRefCount(), 0u) << "the call's arguments are freed when it returns";
  });
  // The join comes before reporter and the deliveries are read, so the worker's writes are
  // complete and visible here.
  worker.join();
  EXPECT_EQ(engine::pendingEngineThreadWork(), 0u);

  const auto got = probe::deliveries();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].method, "onNativeFetchSuccess");
  EXPECT_EQ(got[0].id, 7);
  EXPECT_EQ(got[0].data, "{\"ok\":1}");
  EXPECT_EQ(got[0].hash, std::optional<std::string>("cafe"));
  EXPECT_EQ(got[0].thread, reporter);
  // The native had live references while it ran, and the worker saw none afterwards. Together
  // these show that arguments are released per call, which matters on a thread that does not
  // return to Java.
  EXPECT_GT(got[0].refsDuringCall, 0u);
  EXPECT_EQ(got[1].method, "onNativeFetchFailure");
  EXPECT_EQ(got[1].id, 8);
  EXPECT_EQ(got[1].code, 3);
  EXPECT_EQ(got[1].thread, reporter);
}

TEST_F(ScriptedJavaSideTest, DownloadResultsAndANullHashArriveAsSent) {
  script().answerFetch(1, std::string("x"), std::nullopt);
  // The id comes first here, followed by the two amounts and the number, whereas the native takes
  // the id last.
  script().progressDownload(2, 5, 7, 71);
  script().answerDownload(2);
  script().failDownload(3, 10);
  // No drain is needed, because each result called its native directly on this thread, in the
  // order written.
  const auto got = probe::deliveries();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_FALSE(got[0].hash.has_value());
  EXPECT_EQ(got[1].method, "onNativeDownloadProgress");
  EXPECT_EQ(got[1].a, 5);
  EXPECT_EQ(got[1].b, 7);
  EXPECT_EQ(got[1].n, 71);
  EXPECT_EQ(got[1].id, 2);
  EXPECT_EQ(got[2].method, "onNativeDownloadSuccess");
  EXPECT_EQ(got[3].method, "onNativeDownloadFailure");
  EXPECT_EQ(got[3].code, 10);
}

TEST_F(ScriptedJavaSideTest, MissingNativeIsLoggedNotCalled) {
  // The library exports the real network callbacks, so a class path without natives stands in.
  javaside::redirectNatives(kNetworkHelper, "com/vrl/kitewing/network/KWJNoNatives");
  script().failFetch(9, 2);
  EXPECT_TRUE(probe::deliveries().empty());
  // The log entry holds the full symbol that was looked up, which tells a maintainer exactly which
  // export was not found.
  EXPECT_TRUE(os::testing::logContains("Java_com_vrl_kitewing_network_KWJNoNatives_onNativeFetchFailure"));
}

TEST(NativeSymbolName, MangledAsAJvmBindsNativeMethods) {
  EXPECT_EQ(javaside::nativeSymbolName("com/vrl/kitewing/network/KWJNetworkHelper", "onNativeFetchSuccess"),
            "Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchSuccess");
  // A slash becomes "_" and an underscore becomes "_1", so "a/b_c" turns into "a_b_1c". Without
  // the escape, "a/b_c" and "a/b/c" would give the same symbol.
  EXPECT_EQ(javaside::nativeSymbolName("a/b_c", "on_x"), "Java_a_b_1c_on_1x");
}

}  // namespace
