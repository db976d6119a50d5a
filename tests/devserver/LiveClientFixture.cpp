// The live client's set-up and tear-down.
#include "LiveClientFixture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/engine/Keyboard.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/JavaSide.h"
#include "platform/os/os.h"
#include "services/social/SLCSocialWrapper.h"
#include "tests/support/GameConfigFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace devtest {

// The order matters. The base class starts the server, so its port is known when the configuration
// is written; the Java side is installed before anything calls its helpers; the player is signed
// in before the main scene is built. A failed assertion leaves this method early, and TearDown
// still runs then.
void LiveClientTest::SetUp() {
  DevServerTest::SetUp();
  // The manual clock counts milliseconds and kServerNow seconds, hence the factor of 1000.
  os::testing::useManualClock(kServerNow * 1000);
  for (const char* key : {kUserKey, kSecondUserKey}) ASSERT_FALSE(makePlayer(key).empty());
  javaside::JavaSide& java = javaside::JavaSide::instance();
  java.installScripted();
  java.script().useDesktop(javaside::kCoreHelper);
  java.script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
  java.script().useDesktop(javaside::kNetworkHelper);
  java.script().useDesktop(javaside::kCentralizedSocialHelper);
  KWFileUtil::setExternalWriteablePath(device_.path());
  // The store path is kept in a static that outlives a test, so it is emptied here and again in
  // TearDown; a path left from another test would lead to that test's device folder.
  VGUtil::sStorePath_.clear();
  // The base ends in a slash and the social, log and iap paths are appended to it, so the four
  // server addresses share one host and port and differ in their first path segment.
  const std::string base = "http://127.0.0.1:" + std::to_string(server().port()) + "/";
  installSharedGameConfig(std::string(R"({"game_id": 1, "app_key": "ak", "game_code": "farm",)") +
                          R"("game_server_url": ")" + base + R"(", "social_server_url": ")" + base +
                          R"(social/", "game_log_server_url": ")" + base + R"(log/", "in_app_log_server_url": ")" +
                          base + R"(iap/", "social_server_key": ")" + kSocialKey + R"(", "request_salt": ")" + kSalt +
                          "\"}");
  // No start-up loader runs in this fixture, so the state it would have reached by itself is set
  // by hand.
  VGGameLoader::sharedInstance()->setLoaderState(kVGGameLoaderState_Connect);
  signIn(kUserKey, "Ann");
  TKCustomClassLoader::loadAllCCBCustomClasses();
  controller_ = TKMainController::sharedMainController();
  app_.runScene(controller_->getMainScene());
}

// Workers finish and their callbacks run first, while the game state and the controller those
// callbacks may use still exist. The singletons go after that, and the server last.
void LiveClientTest::TearDown() {
  javaside::JavaSide::instance().waitForWorkers();
  engine::drainEngineThreadQueue();
  // The loader was given the address of socialUser_, a member that dies with the fixture, so the
  // pointer is taken back here.
  VGGameLoader::sharedInstance()->setSocialUser(nullptr);
  VGGameLoader::sharedInstance()->setLoaderState(kVGGameLoaderState_None);
  TKGameState::purgeSharedInstance();
  // Still null when SetUp stopped at an assertion before it reached the controller.
  if (controller_) {
    controller_->flushMainController();
    controller_->release();
  }
  TKSingletons::resetForTests();
  SLCSocialWrapper::purgeSharedInstance();
  engine::Keyboard::destroyInstance();
  javaside::JavaSide::instance().uninstall();
  KWFileUtil::setExternalWriteablePath("");
  VGUtil::sStorePath_.clear();
  DevServerTest::TearDown();
}

void LiveClientTest::signIn(const std::string& userKey, const std::string& name) {
  socialUser_.setUserKey(userKey);
  socialUser_.setUserName(name);
  socialUser_.setUserEmail("");
  socialUser_.setUserType(0);
  VGGameLoader::sharedInstance()->setSocialUser(&socialUser_);
  KWRef<KWMap> user = KWMakeRef<KWMap>();
  user->setKeyValue("cid", KWMakeRef<KWString>(userKey).get());
  user->setKeyValue("user_name", KWMakeRef<KWString>(name).get());
  user->setKeyValue("level", KWMakeRef<KWInt>(1).get());
  TKGameState::sharedGameState()->getUser()->loadFromServerMap(user.get());
  // Loading the record is no change by the player, so the mark is cleared; otherwise the first
  // post could carry a user record the test did not touch.
  TKGameState::sharedGameState()->getUser()->setIsUserChanged(false);
}

void LiveClientTest::runUntil(const std::function<bool()>& done) {
  // At most 200 rounds, and no failure is reported when they run out, so the caller has to check
  // its condition afterwards.
  for (int round = 0; round < 200 && !done(); ++round) {
    javaside::JavaSide::instance().waitForWorkers();
    engine::drainEngineThreadQueue();
  }
}

void LiveClientTest::installServerCatalogue() {
  VGObject::freeAccessMap();
  std::string error;
  ASSERT_TRUE(catalogue_.build(FARM_DEVSERVER_CATALOGUE_DIR, device_.path(), &error)) << error;
  for (const devserver::StoreArchive& store : catalogue_.stores()) {
    const std::string archive = device_.path() + std::to_string(store.storeId) + ".zip";
    // The stream is a temporary: it is closed at the end of this statement, so the archive is
    // complete on disk before the next line unzips it.
    std::ofstream(archive, std::ios::binary) << store.bytes;
    ASSERT_TRUE(KWZipUtil::unzipFileAtPath(archive, VGUtil::getStoresPath(), true)) << archive;
    ASSERT_TRUE(TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(store.storeId)) << store.storeId;
  }
}

}  // namespace devtest
