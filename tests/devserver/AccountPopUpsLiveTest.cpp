// The guest account and farm-name popups against the running development server: the account
// reaches the server with the password as its double Base64 and is stored as a digest only, the
// player stops being a guest, a second player is refused the same e-mail, and a new farm name
// travels with the next game-state post.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/ChangeFarmNameUI/TKChangeFarmNameUI.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/GuestLoginUI/TKGuestLoginUI.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "LiveClientFixture.h"
#include "devserver/Digest.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Keyboard.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/os/os.h"

namespace devtest {
namespace {

// The SQL of the registration test spells this address out, so a change here has to be made there
// too.
constexpr const char* kEmail = "ann@example.org";
constexpr const char* kPassword = "Secret7";
// Base64 of "Secret7" is "U2VjcmV0Nw==", and encoding those twelve characters again gives this
// value.
constexpr const char* kPasswordOnTheWire = "VTQGtrTvFdPIfd85";  // Base64 of Base64 of "Secret7"

// Drives the popups through their own boxes and buttons, then compares three places: the server's
// tables, the client's state and the log. Lookups start from the HUD layer, so a popup that has
// closed is found as null.
class AccountPopUpsLiveTest : public LiveClientTest {
 protected:
  void SetUp() override {
    LiveClientTest::SetUp();
  }

  static TKPopUpManager* popUps() { return TKGameState::sharedGameState()->getPopUpManager(); }
  static TKControlLayer* hud() { return TKControlLayer::sharedControlLayer(); }

  // The settings popup and the guest popup over it, the entries typed, the tick pressed; the
  // reply handled and its frame run.
  TKGuestLoginUI* register_() {
    TKSettingLayer* settings = TKSettingLayer::getInstance();
    if (!settings) return nullptr;
    popUps()->addAndShowPopUp(settings);
    settings->registerNowClicked(nullptr);
    app_.step();
    TKGuestLoginUI* popUp = app_.find<TKGuestLoginUI>(hud());
    if (!popUp) return nullptr;
    // The keyboard is one shared instance, so each box is opened, filled and ended with return
    // before the next one takes its turn.
    for (auto entry : {std::make_pair(popUp->getEmailBox(), kEmail), std::make_pair(popUp->getPasswordBox(), kPassword)}) {
      entry.first->openKeyboard();
      engine::Keyboard::getInstance()->type(entry.second);
      engine::Keyboard::getInstance()->pressReturn();
    }
    // An ASSERT cannot stand here, because it returns void and this helper returns a pointer.
    EXPECT_TRUE(popUp->tickButton_->isEnabled());
    popUp->tickButton_->activate();
    runUntil([popUp] { return !popUp->isRequestInFlight(); });
    app_.step();
    // After a successful registration the popup has left the HUD, so the pointer is good for a
    // null check only. Look the popup up again before reading from it, as the refused case does.
    return popUp;
  }
  TKAlertLayer* alert() { return app_.find<TKAlertLayer>(hud()); }
  // A missing label gives a text mismatch in the expectation instead of a crash.
  static std::string shownText(engine::LabelTTF* label) { return label ? label->getString() : "<none>"; }
};

TEST_F(AccountPopUpsLiveTest, AGuestRegistersAndASecondPlayerIsRefusedTheSameEmail) {
  ASSERT_TRUE(TKUtil::isGuestLogin());
  ASSERT_NE(register_(), nullptr);
  // The server holds the account with a digest of the double Base64 it received, and no form
  // of the password itself.
  EXPECT_EQ(count("SELECT count(*) FROM social_accounts WHERE email = 'ann@example.org' AND user_key = 'guest-7'"
                  " AND user_name = 'Ann'"),
            1);
  // Neither this query nor the next names a user, so both rely on the table holding a single
  // account. The salt comes from the stored row because the expected digest is computed with it.
  const std::string salt = text("SELECT password_salt FROM social_accounts");
  EXPECT_EQ(text("SELECT password_hash FROM social_accounts"), devserver::Digest::passwordHash(kPasswordOnTheWire, salt));
  // Hash and salt are joined and searched for the plain, once-encoded and twice-encoded password;
  // instr gives 0 when the text is absent.
  for (const char* form : {kPassword, kPasswordOnTheWire, "U2VjcmV0Nw=="})
    EXPECT_EQ(count(std::string("SELECT count(*) FROM social_accounts WHERE instr(password_hash || password_salt, '") +
                    form + "') > 0"),
              0)
        << form;

  EXPECT_EQ(app_.find<TKGuestLoginUI>(hud()), nullptr);
  EXPECT_EQ(app_.find<TKSettingLayer>(hud()), nullptr);
  TKAlertLayer* shown = alert();
  ASSERT_NE(shown, nullptr) << os::testing::logText();
  EXPECT_TRUE(shown->isFormVariant());
  EXPECT_EQ(shownText(shown->userNameTextLabel.get()), "Ann");
  EXPECT_EQ(shownText(shown->emailTextLabel.get()), kEmail);
  EXPECT_EQ(socialUser_.getUserEmail(), kEmail);
  EXPECT_FALSE(TKUtil::isGuestLogin());
  const std::string saved = javaside::CentralizedSocialHelper::savedUser();
  EXPECT_NE(saved.find(kEmail), std::string::npos) << saved;
  // Clears the success alert, so that the alert looked up after the second attempt can only come
  // from the refusal.
  popUps()->removeAllPopUps();
  app_.step();

  signIn(kSecondUserKey, "Cat");
  TKGuestLoginUI* refused = register_();
  ASSERT_NE(refused, nullptr);
  // Compares addresses before anything is read through the pointer, and stops the test if the
  // popup has gone.
  ASSERT_EQ(app_.find<TKGuestLoginUI>(hud()), refused) << "a refusal leaves the popup open";
  EXPECT_EQ(refused->getErrorText(), "KG_SOCIAL_RESPONSE_CODE_1409");
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(shownText(alert()->messageLabel_.get()), "KG_SOCIAL_RESPONSE_CODE_1409");
  // A refusal empties both boxes and shows both marks, although only the e-mail was already taken.
  EXPECT_STREQ(refused->getEmailBox()->getText(), "");
  EXPECT_STREQ(refused->getPasswordBox()->getText(), "");
  EXPECT_TRUE(refused->invalidEmailLabel->isVisible());
  EXPECT_TRUE(refused->invalidPassLabel->isVisible());
  EXPECT_TRUE(TKUtil::isGuestLogin()) << "the second player stays a guest";
  EXPECT_EQ(count("SELECT count(*) FROM social_accounts WHERE user_key = 'guest-8'"), 0);

  // The quoted key is searched for as well, so a logged JSON body with a password field is noticed
  // whatever its value.
  for (const std::string& secret : {std::string(kPassword), std::string(kPasswordOnTheWire), std::string("U2VjcmV0Nw=="),
                                    std::string(R"("password")")})
    EXPECT_FALSE(os::testing::logContains(secret)) << secret;
}

TEST_F(AccountPopUpsLiveTest, ANewFarmNameTravelsWithTheNextPost) {
  TKSettingLayer* settings = TKSettingLayer::getInstance();
  ASSERT_NE(settings, nullptr);
  popUps()->addAndShowPopUp(settings);
  settings->changeFarmNameClicked(nullptr);
  app_.step();
  auto* popUp = app_.find<TKChangeFarmNameUI>(hud());
  ASSERT_NE(popUp, nullptr);
  const std::string name = R"(Ann's "Big" \ Farm)";
  popUp->getNameBox()->setText("");
  popUp->getNameBox()->openKeyboard();
  engine::Keyboard::getInstance()->type(name);
  engine::Keyboard::getInstance()->pressReturn();
  popUp->tickButton_->activate();
  // No frame is run and no reply awaited first: the tick itself has to close the popup.
  EXPECT_EQ(app_.find<TKChangeFarmNameUI>(hud()), nullptr);

  TKGameStateHandler* poster = TKGameState::sharedGameState()->getGameStateHandler();
  poster->postGameState();
  // A failed post ends this wait too; the stored section checked below tells whether the name
  // arrived.
  runUntil([poster] { return poster->getPostDataStatus() != tk_kPostDataStatusInProgress; });
  const std::string user = storedSection("user");
  EXPECT_NE(user.find(R"("farm_name":"Ann's \"Big\" \\ Farm")"), std::string::npos) << user << os::testing::logText();
}

}  // namespace
}  // namespace devtest
