// Shared set-up of the posting tests: the scripted Java side with the real SHA-256, a signed
// build configuration, a logged-in social user, the manual clock, a headless app running the
// farm scene, a loaded player, and fresh shared instances afterwards. Helpers answer or fail the
// last fetch and read what it sent.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "services/social/SLCUser.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/GameState/TKUser.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/java/JavaSide.h"
#include "platform/java/UtilHelper.h"
#include "platform/os/os.h"

namespace postingtests {

constexpr const char* kGameServer = "https://game.test/";
constexpr const char* kSocialServer = "https://social.test/";
// 43 characters, as the social server's key.
constexpr const char* kSocialKey = "social-key-0123456789-0123456789-0123456789";

inline std::string postingConfig(bool withSocialKey = true) {
  std::string text = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
    "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
    "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})";
  text = withKey(text, "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str());
  if (withSocialKey) text = withKey(text, "social_server_key", (std::string("\"") + kSocialKey + "\"").c_str());
  return text;
}

class PostingTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    TKSingletons::resetForTests();
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{1});
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    std::filesystem::create_directories(tempDir() + "document");
    installSharedGameConfig(postingConfig());
    socialUser.setUserKey("user-key-1");
    socialUser.setUserType(2);
    loader()->setSocialUser(&socialUser);
    loader()->setLoaderState(kVGGameLoaderState_Connect);
    TKCustomClassLoader::loadAllCCBCustomClasses();
    useFileHelper();
    loadPlayer();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
  }
  void TearDown() override {
    loader()->setSocialUser(nullptr);
    loader()->setLoaderState(kVGGameLoaderState_None);
    TKGameState::purgeSharedInstance();
    // A reload replaces the main controller; the one left is flushed.
    if (TKMainController* main = TKMainController::getMainController()) {
      main->flushMainController();
      main->release();
    }
    TKSingletons::resetForTests();
    UtilTestFixture::TearDown();
  }

  // After a reload tore the game down: the player and the farm scene again.
  void reloadPlayer() {
    loadPlayer();
    controller = TKMainController::sharedMainController();
    app.runScene(controller->getMainScene());
  }

  // The player u77 with the voucher stamp 1700000100, unchanged.
  static void loadPlayer() {
    KWRef<KWMap> user = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"cid": "u77", "coins": 10, "bucks": 2, "xp": 1, "level": 1, "vouchers_ts": 1700000100,
            "language": "en"})"));
    // Only the identity and balances matter here; the load reports the missing rest.
    state()->getUser()->loadFromServerMap(user.get());
    ASSERT_EQ(state()->getUser()->getUserId(), "u77");
    ASSERT_EQ(state()->getUser()->getVoucherTimeStamp(), 1700000100);
    state()->getUser()->setIsUserChanged(false);
  }

  static VGGameLoader* loader() { return VGGameLoader::sharedInstance(); }
  static TKGameState* state() { return TKGameState::sharedGameState(); }
  static std::string sha(const std::string& text) { return javaside::UtilHelper::sha256Hex(text); }

  size_t fetches() { return script().count("fetch"); }
  javaside::JavaCall lastFetch() { return script().last("fetch"); }
  std::string lastUrl() { return lastFetch().args[0].asString(); }
  std::string lastBodyText() { return lastFetch().args[1].asString(); }
  KWRef<KWMap> lastBody() { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(lastBodyText())); }

  // The fetches to a path ending in the tail, oldest first.
  std::vector<javaside::JavaCall> fetchesTo(const std::string& tail) {
    std::vector<javaside::JavaCall> found;
    for (const javaside::JavaCall& call : script().calls("fetch")) {
      const std::string url = call.args[0].asString();
      if (url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0)
        found.push_back(call);
    }
    return found;
  }

  // Answers the fetch with a game-server envelope around the response map, signed.
  void answerCall(const javaside::JavaCall& call, const std::string& responseMap) {
    const std::string body =
        R"({"Required": {"status": true, "statusCode": 0, "time": 1800000000}, "Response": )" + responseMap + "}";
    script().answerFetch(call.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
  void answer(const std::string& responseMap = "{}") { answerCall(lastFetch(), responseMap); }
  // An envelope that reports a failure with the status code.
  void refuse(int code) {
    const std::string body = R"({"Required": {"status": false, "statusCode": )" + std::to_string(code) + "}}";
    script().answerFetch(lastFetch().args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
  void failCall(const javaside::JavaCall& call) {
    script().failFetch(call.args[3].asInt(), 2);
    drain();
  }
  void failNetwork() { failCall(lastFetch()); }

  SLCUser socialUser;
  testsupport::HeadlessApp app;
  TKMainController* controller = nullptr;
};

}  // namespace postingtests
