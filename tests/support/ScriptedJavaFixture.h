// Fixture for tests over the scripted Java side: installs it fresh, captures the log, checks at
// the end that the test's own thread kept no local reference or pinned buffer, and clears the
// engine-thread queue.
#pragma once

#include "platform/java/JavaSide.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/jni/JavaEnvironment.h"

#include <gtest/gtest.h>

namespace testsupport {

class ScriptedJavaFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  javaside::Script& script() { return javaside::JavaSide::instance().script(); }
  size_t drain() { return engine::drainEngineThreadQueue(); }
  // Local references made on this thread since SetUp and still alive.
  size_t leakedLocalRefs() const { return jni::localRefCount() - baselineRefs_; }

 private:
  size_t baselineRefs_ = 0;
};

// The same with the desktop behaviour installed.
class DesktopJavaFixture : public ScriptedJavaFixture {
 protected:
  void SetUp() override;
};

}  // namespace testsupport
