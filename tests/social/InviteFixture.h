// Shared set-up of the invite popup tests: the social panel fixture's player u77 (own invite code
// "MINE01") on the scripted network, texts for the invite keys (the formats take one "%s"; the
// not-responding text holds a "%s" that must stay), heard sound effects, and helpers that type a
// code, answer the invite request and find the alerts.
#pragma once

#include <string>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKInviteFriendsAlertPopup.h"
#include "SocialPanelFixture.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/jni/JavaClassRegistry.h"
#include "tests/support/GameConfigFixture.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace invitetests {

inline const char* kInviteTexts = R"json({"INVITE_FRIENDS_TITLE_TEXT": "Invite friends",
  "INVITE_FRIENDS_ACCEPT_BUTTON_TEXT": "Accept", "INVITE_FRIENDS_ACCEPT_INVITE_TEXT": "Type a friend's code",
  "INVITE_FRIENDS_CODE_DEWFIELD_MESSAGE_TEXT": "Farm together in %s", "INVITE_FRIENDS_ENTER_CODE_TEXT": "Code",
  "INVITE_FRIENDS_INFO_LABEL_TEXT": "Got a code?", "INVITE_CODE_TITLE_TEXT": "Invite code",
  "INVITE_FRIENDS_SKIP_BUTTON_TEXT": "Skip",
  "INVITE_CODE_FRIEND_ADDED_TEXT": "%s is your friend now", "INVITE_CODE_INVALID_MSG_TEXT": "Not a valid code%s",
  "INVITE_CODE_FRIEND_FOUND_TEXT": "%s is your friend already", "INVITE_CODE_FRIEND_BLOCKED_TEXT": "%s blocked you",
  "SERVER_IS_NOT_RESPONDING_MSG": "No answer (%s)", "NETWORK_INFORMATION": "Information", "NETWORK_ACTION_OK": "OK"})json";

constexpr const char* kOwnCode = "MINE01";
constexpr const char* kFriendCode = "FRND42";

class InviteTest : public socialpanel::SocialPanelTest {
 protected:
  void SetUp() override {
    SocialPanelTest::SetUp();
    installSharedGameConfig(withKey(postingtests::postingConfig(), "game_name", "\"Dewfield\""));
    KWFileUtil::writeStringToFile(kInviteTexts, tempDir() + "invite_texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "invite_texts.json");
    KWRef<KWMap> user = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"cid": "u77", "coins": 10, "bucks": 2, "xp": 1, "level": 1, "vouchers_ts": 1700000100,
            "language": "en", "invite_code": "MINE01"})"));
    state()->getUser()->loadFromServerMap(user.get());
    state()->getUser()->setIsUserChanged(false);
    hearEffects();
    manager = state()->getPopUpManager();
  }
  void TearDown() override {
    engine::Keyboard::destroyInstance();
    SocialPanelTest::TearDown();
    for (const std::string& cls : addedJavaClasses_) jni::JavaClassRegistry::instance().removeClass(cls);
  }

  // Sound files resolve, so each played effect is recorded with its file name.
  void hearEffects() {
    const char* cls = "com/vrl/kitewing/core/KWJCoreHelper";
    const char* method = "moveAssetsFileToExternalAssets";
    const char* signature = "(Ljava/lang/String;)Z";
    auto& registry = jni::JavaClassRegistry::instance();
    if (!registry.hasMethod(cls, method, signature)) {
      addedJavaClasses_.push_back(cls);
      const std::string c = cls, m = method, s = signature;
      registry.define(c, m, s, [c, m, s](const jni::Args& args) {
        return javaside::JavaSide::instance().script().dispatch(c, m, s, jni::StaticMethod(), args);
      });
    }
    script().setReturn(cls, method, true);
  }
  int effectsPlayed(const std::string& fragment) const {
    int count = 0;
    for (const auto& call : app.audioCalls())
      if (call.what == "playEffect" && call.path.find(fragment) != std::string::npos) ++count;
    return count;
  }
  int tapSounds() const { return effectsPlayed("Click"); }
  int cancelSounds() const { return effectsPlayed("Cancel"); }

  // Types the code into the field through the keyboard and presses return.
  static void type(engine::EditBox* field, const std::string& code) {
    field->setText("");
    field->openKeyboard();
    engine::Keyboard::getInstance()->type(code);
    engine::Keyboard::getInstance()->pressReturn();
  }

  std::vector<javaside::JavaCall> invites() { return fetchesTo("/social/invite"); }
  // Social list requests (the updates, or the full list of an undated table) since the test began.
  size_t socialRefreshes() {
    size_t count = 0;
    for (const javaside::JavaCall& call : script().calls("fetch")) {
      const std::string url = call.args[0].asString();
      if (url.find("/social/updates") != std::string::npos || url.find("/social/get") != std::string::npos) ++count;
    }
    return count;
  }
  // Answers the invite request with a signed envelope: status, code and, when given, "Response".
  void replyTo(const javaside::JavaCall& call, bool status, int code, const char* response) {
    std::string body = std::string(R"({"Required": {"status": )") + (status ? "true" : "false") +
                       R"(, "statusCode": )" + std::to_string(code) + R"(, "time": 1800000000})";
    if (response) body += std::string(R"(, "Response": )") + response;
    body += "}";
    script().answerFetch(call.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }

  TKAlertLayer* alert() const { return app.find<TKAlertLayer>(hud); }
  TKInviteFriendsAlertPopup* inviteAlert() const { return app.find<TKInviteFriendsAlertPopup>(hud); }
  static std::string text(const engine::RefPtr<engine::LabelTTF>& label) {
    return label ? label->getString() : "(none)";
  }

  TKPopUpManager* manager = nullptr;

 private:
  std::vector<std::string> addedJavaClasses_;
};

}  // namespace invitetests
