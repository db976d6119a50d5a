// The scripted Java side with a headless engine on the manual clock, for the social login and
// partner services wrappers: Java calls are read back from the script, reports are made by
// calling the exported natives by name and draining the engine thread, as the next frame would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/Loader/TKLibraryHooks.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "services/tessera/TesseraX.h"
#include "platform/java/NativeMethods.h"

namespace servicestest {

class ServicesFixture : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    app_ = std::make_unique<testsupport::HeadlessApp>();
    // The first frame only starts the clock; later frames pass their time.
    app_->runScene();
  }

  void TearDown() override {
    SLCSocialWrapper::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    KWInAppCWrapper::purgeSharedInstance();
    TKLibraryHooks::install();  // the game's invite-code source again
    app_.reset();
    ScriptedJavaFixture::TearDown();
  }

  // The Java side calls the native, then the engine thread runs what it handed over.
  template <typename... A>
  void report(const std::string& classPath, const std::string& method, const A&... args) {
    ASSERT_TRUE(javaside::callNativeNow(classPath, method, args...)) << classPath << "." << method;
    drain();
  }

  // Calls of one method of one class.
  std::vector<javaside::JavaCall> callsOf(const std::string& classPath, const std::string& method) {
    std::vector<javaside::JavaCall> out;
    for (const javaside::JavaCall& call : script().calls(method))
      if (call.classPath == classPath) out.push_back(call);
    return out;
  }

  // Frames of a quarter second (exact in binary), so that due times are met exactly.
  void advanceQuarters(int quarters) { app_->step(quarters, 250); }

  std::unique_ptr<testsupport::HeadlessApp> app_;
};

}  // namespace servicestest
