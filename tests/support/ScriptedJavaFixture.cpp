// Set-up and the leak checks of the Java-side fixtures.
#include "ScriptedJavaFixture.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

namespace testsupport {

void ScriptedJavaFixture::SetUp() {
  os::testing::captureLog();
  engine::clearEngineThreadQueue();
  jni::clearPendingException();
  javaside::JavaSide::instance().installScripted();
  // The baseline is taken last, so references made while installing are not counted as the test's
  // own.
  baselineRefs_ = jni::localRefCount();
}

void ScriptedJavaFixture::TearDown() {
  // The checks come before the clean-up, which would clear the pending exception they look for.
  EXPECT_EQ(leakedLocalRefs(), 0u) << "local references leaked on the test thread";
  EXPECT_EQ(jni::pinnedBufferCount(), 0u) << "string characters or array elements not released";
  EXPECT_FALSE(jni::exceptionPending()) << "exception left pending: " << jni::pendingExceptionClass();
  javaside::JavaSide::instance().uninstall();
  engine::clearEngineThreadQueue();
  jni::clearPendingException();
  javaside::clearNativeRedirects();
  os::testing::reset();
}

void DesktopJavaFixture::SetUp() {
  ScriptedJavaFixture::SetUp();
  // The desktop behaviour goes on top of the scripted side, so the base has to install that first.
  javaside::JavaSide::instance().installDesktop();
}

}  // namespace testsupport
