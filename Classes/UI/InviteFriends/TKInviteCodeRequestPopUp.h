// TKInviteCodeRequestPopUp: an invite-code popup that sends the typed code with the invite
// request under its tag and tells the result in the general alert. The popups differ in what a
// success does to the field and what the alert's button does after emptying it.
#pragma once

#include <string>

#include "Classes/UI/Common/TKAlertLayerDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKInviteCodePopUp.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class VGRequestHandler;

class TKInviteCodeRequestPopUp : public TKInviteCodePopUp,
                                 public TKAlertLayerDelegate,
                                 public VGRequestHandlerDelegate {
 public:
  static constexpr float kReEnableSeconds = 1.0f;

  // A request in flight never reaches a popup that is gone.
  ~TKInviteCodeRequestPopUp() override;

  // Sends a six-character code that is not the player's own (that one is told as invalid); the
  // buttons stay locked a second.
  void acceptButtonPressed(engine::Ref* sender);
  void sendCallToServer();
  void enableButtons(float dt = 0);
  void showServerResponseMessage(float dt = 0);
  // Takes the popup off its parent; a request in flight is dropped.
  void removePopUp() override;

  // Empties the field and disables accept.
  void onAlertOkButtonPressed() override;
  void onAlertTickButtonPressed() override { onAlertOkButtonPressed(); }

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  VGRequestHandler* getRequest() const { return request_.get(); }
  bool isBusy() const { return isBusy_; }
  int getResultCode() const { return resultCode_; }

 protected:
  explicit TKInviteCodeRequestPopUp(int requestTag);

  // What a success does before the result shows; nothing by default.
  virtual void onInviteAdded() {}

  int resultCode_ = 0;
  // The friend's name from the reply.
  std::string friendName_;

 private:
  void dropRequest();
  // The answer's common part: the buttons unlocked and the result shown a frame later.
  void finishRequest(int result);

  const int requestTag_;
  bool isBusy_ = false;
  KWRef<VGRequestHandler> request_;
};
