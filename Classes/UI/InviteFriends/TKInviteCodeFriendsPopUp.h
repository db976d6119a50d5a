// TKInviteCodeFriendsPopUp: imports friends through a friend code of the sister game. Read from
// "TKInviteCodeFriendsPopUp.ccbi"; the typed code runs a chain of four remote steps, one at a
// time: the partner's referral service, its user-data service, the partner SDK's member lookup
// and the game server's "multiple_invite", with each outcome told in the invite alert.
#pragma once

#include <string>

#include "Classes/GameState/TKPostingHold.h"
#include "Classes/UI/Common/TKAlertLayerDelegate.h"
#include "Classes/UI/Common/TKInviteFriendsAlertPopupDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKInviteCodePopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "services/tessera/TesseraNetworkDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWIndicatorView;
class TesseraFriendCodeManager;
class VGRequestHandler;

// One implementation of onAlertOkButtonPressed and onAlertTickButtonPressed serves both alerts.
class TKInviteCodeFriendsPopUp : public TKInviteCodePopUp,
                                 public TKAlertLayerDelegate,
                                 public TKInviteFriendsAlertPopupDelegate,
                                 public TesseraNetworkDelegate,
                                 public TesseraWrapperDelegate,
                                 public VGRequestHandlerDelegate {
 public:
  static constexpr int kRequestTag = 1;
  static constexpr int kStatusOk = 200;
  static constexpr int kStatusNotFound = 404;
  static constexpr int kStatusDuplicate = 409;
  // The partner's web services; the referral step sends the code for this app.
  static constexpr const char* kPartnerApiHost = "https://api.larkspurplay.com";
  static constexpr const char* kReferralPath = "/dc/talepond/api.php?referral";
  static constexpr const char* kUserDataPath = "/dc/talepond/api.php?userdata/";
  static constexpr const char* kPartnerAppId = "dewfield";

  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKInviteCodeFriendsPopUp* getInstance();
  static TKInviteCodeFriendsPopUp* create();
  TKInviteCodeFriendsPopUp();
  ~TKInviteCodeFriendsPopUp() override;

  // Starts an attempt with the typed code unless busy or the field is empty.
  void acceptButtonPressed(engine::Ref* sender);
  // The referral step of a new attempt.
  void initWithGlitterpopFriendCode(const std::string& code);
  // The result of a partner web step: 200 goes on to the user data, any other status ends the
  // attempt with its alert.
  void showServerResponseMessage(int status, const std::string& text);
  // The success alert, a frame after the game server's answer.
  void showSuccessMessage(float dt = 0);
  // The error alert with the refusal's text, a frame after the game server's answer.
  void showFailureMessage(float dt = 0);
  // Takes the popup off its parent; a step in flight is dropped and posting resumes.
  void removePopUp() override;

  // The return key enables accept for exactly six bytes of text.
  void editBoxReturn(engine::EditBox* editBox) override;

  void onAlertOkButtonPressed() override {}
  void onAlertTickButtonPressed() override {}

  // ---- the partner's web services ----
  void webResponseSuccess(const std::string& reply, int statusCode) override;
  void webResponseFailure(const std::string& reply, int statusCode) override;
  // ---- the partner SDK ----
  void tesseraProcessStarted() override { showIndicator(); }
  void tesseraProcessEnded() override { hideIndicator(); }
  void onCompletion(const std::string& reply) override;
  // ---- the game server ----
  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  VGRequestHandler* getRequest() const { return requestHandler_.get(); }
  TesseraFriendCodeManager* getFriendCodeManager() const { return friendCodeManager_.get(); }
  KWIndicatorView* getIndicator() const { return indicatorView_.get(); }
  bool isBusy() const { return isBusy_; }
  bool isUserDataStep() const { return isUserDataStep_; }
  const std::string& getEnteredCode() const { return enteredCode_; }

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::MenuItem, acceptButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeBodyTextLabel_);

 protected:
  engine::MenuItem* acceptItem() const override { return acceptButton.get(); }

 private:
  void setLabelTexts();
  void setBusy(bool busy);
  void showIndicator();
  void hideIndicator();
  // The user-data request for the friend code of a successful referral step.
  void requestUserData(const std::string& friendCode);
  // Posts the found members' codes to the game server, posting stopped until the answer shows.
  void sendMultipleInvite(KWArray* codes);
  // Ends the attempt in the invite alert.
  void endAttempt(const char* titleKey, const char* messageKey);
  void showAlert(const std::string& title, const std::string& message);
  void dropSteps();

  bool isUserDataStep_ = false;
  std::string enteredCode_;
  bool isBusy_ = false;
  KWRef<VGRequestHandler> requestHandler_;
  engine::RefPtr<TesseraFriendCodeManager> friendCodeManager_;
  engine::RefPtr<KWIndicatorView> indicatorView_;
  // The game-state post stays stopped while the invite request is out.
  TKPostingHold postingHold_;
  // The game server's refusal text for the failure alert.
  std::string refusalText_;
};
