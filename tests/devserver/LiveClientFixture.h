// A game client against the test's own development server: the scripted Java side with the
// desktop network, SHA-256, file and social helpers, a configuration that points every server at
// the test's one and signs with its salt and social key, the first test player logged in and
// loaded, and the farm scene with its HUD running.
#pragma once

#include <functional>
#include <string>

#include "DevServerFixture.h"
#include "devserver/StoreCatalogue.h"
#include "services/social/SLCUser.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/TempFolder.h"

class TKMainController;

namespace devtest {

class LiveClientTest : public DevServerTest {
 protected:
  // Also makes the first and second test players on the server.
  void SetUp() override;
  void TearDown() override;

  // The player of that key is the logged-in social user (no e-mail) and the loaded user record.
  void signIn(const std::string& userKey, const std::string& name);
  // Lets the desktop network helper finish and runs its callbacks until the condition holds.
  static void runUntil(const std::function<bool()>& done);
  // Builds the server's catalogue stores into catalogue_ and fills the device's stores from them.
  void installServerCatalogue();

  testsupport::TempFolder device_;
  testsupport::HeadlessApp app_;
  SLCUser socialUser_;
  TKMainController* controller_ = nullptr;
  devserver::StoreCatalogue catalogue_;
};

}  // namespace devtest
