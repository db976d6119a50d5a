// TKInviteLayer: the older full-screen invite layer: a main menu and a sub-panel of invitation
// channels (e-mail, SMS and a Facebook feed invitation). Read from "TKInviteLayer.ccbi"; a plain
// layer outside the popup manager, removed by its own close button.
#pragma once

#include <string>

#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::Layer, controlLayer_);
  KW_LAYOUT_MEMBER(engine::Menu, controlMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSp_);
  KW_LAYOUT_MEMBER(engine::MenuItem, acceptButton_);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleTextLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, inviteNewButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, sendViaMailBtn_);
  KW_LAYOUT_MEMBER(engine::MenuItem, sendViaSmsBtn_);

 private:
  void setStatesForLables();
  void setStatesForButtons() {}
  // The sub-panel shown or hidden; the main menu takes touches only while it is hidden.
  void showControlLayer(bool shown);
  // The download link and the player's invite code, comma-separated, for the composer's body.
  static std::string inviteUserInfo();

  bool removed_ = false;
};
