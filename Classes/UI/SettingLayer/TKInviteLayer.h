// TKInviteLayer: the older full-screen invite layer: a main menu and a sub-panel of invitation
// channels (e-mail, SMS and a Facebook feed invitation). Read from "TKInviteLayer.ccbi"; a plain
// layer outside the popup manager, removed by its own close button.
#pragma once

#include <string>

#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "services/social/SLCSocialWrapperDelegate.h"

class TKLabelStyle;

class TKInviteLayer : public TKLayoutLayer<engine::Layer>,
                      public BubbleAnimatedMenuTouchDelegate,
                      public SLCSocialWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr const char* kInviteSubject = "Invite to Hollowmere;";

  // The layer read from its document and prepared, autoreleased; none when the document gives
  // none. The caller adds it to a parent.
  static TKInviteLayer* getInstance();
  static TKInviteLayer* create();
  TKInviteLayer();
  ~TKInviteLayer() override;

  void inviteNewClicked(engine::Ref* sender);
  void sendViaEmail(engine::Ref* sender);
  void sendViaSms(engine::Ref* sender);
  void inviteViaFb(engine::Ref* sender);
  void closeControlLayerClicked(engine::Ref* sender);
  // Does nothing.
  void acceptClicked(engine::Ref* sender);
  void closePopUpClicked(engine::Ref* sender);
  void onSocialProcessEnded(float dt = 0);

  // Whether the player is a guest.
  bool hiddCreateAccountButton() const;
  bool getRemoved() const { return removed_; }
  void proceedToUpdateUI() {}

  void socialProcessStarted() override;
  void socialProcessEnded() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::Layer> controlLayer_;
  engine::RefPtr<engine::Menu> controlMenu_;
  engine::RefPtr<engine::Sprite> backgroundSp_;
  engine::RefPtr<engine::MenuItem> acceptButton_;
  engine::RefPtr<TKLabelStyle> titleTextLabel;
  engine::RefPtr<engine::MenuItem> inviteNewButton_;
  engine::RefPtr<engine::MenuItem> sendViaMailBtn_;
  engine::RefPtr<engine::MenuItem> sendViaSmsBtn_;

 private:
  void setStatesForLables();
  void setStatesForButtons() {}
  // The sub-panel shown or hidden; the main menu takes touches only while it is hidden.
  void showControlLayer(bool shown);
  // The download link and the player's invite code, comma-separated, for the composer's body.
  static std::string inviteUserInfo();

  bool removed_ = false;
};
