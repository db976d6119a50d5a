// The Facebook connection flag lives in memory only: a new process starts unconnected whatever
// an earlier one stored, and the one manager keeps the flag while the game reloads.
#include <gtest/gtest.h>

#include "Classes/Loader/TKSingletons.h"
#include "Classes/Social/TKFacebookManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "tests/support/UtilTestFixture.h"

namespace {

class FacebookManagerStateTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
  }
  void TearDown() override {
    TKSingletons::resetForTests();
    UtilTestFixture::TearDown();
  }
};

TEST_F(FacebookManagerStateTest, StartsUnconnectedWhateverAnEarlierProcessStored) {
  KWUserDefaults::sharedInstance()->setKeyValue("facebookConnected", 1);
  TKFacebookManager* manager = TKFacebookManager::getSharedInstance();
  EXPECT_EQ(TKFacebookManager::getSharedInstance(), manager);
  EXPECT_FALSE(manager->getIsFacebookConnected());
  manager->facebookConnectFinished(true);
  EXPECT_TRUE(TKFacebookManager::getSharedInstance()->getIsFacebookConnected());
}

}  // namespace
