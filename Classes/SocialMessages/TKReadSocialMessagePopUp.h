// TKReadSocialMessagePopUp: the stored messages from one linked user, one at a time, with paging
// that wraps around, delete, reply, a visit to the writer's farm and, for game friends, the
// unfriend request. Showing a message marks it read. Removing it reopens the social panel.
// Read from "TKReadSocialMessagePopUp.ccbi".
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class TKSocialMessageModel;
class TKSocialModelTwo;

class TKReadSocialMessagePopUp : public TKConfirmPopUp<TKReadSocialMessagePopUp>, public VGRequestHandlerDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuPriority = -133;
  static constexpr int kUnfriendTag = 1;
  // The delay before a successful unfriend takes the reader away.
  static constexpr float kRemoveDelay = 0.001f;

  // The reader of the linked user's messages (an R result: the reader takes over the caller's
  // reference, also when it answers none; null is an empty list), opened from the tab, showing
  // the first message; autoreleased and not added anywhere. None when the document gives none.
  static TKReadSocialMessagePopUp* getInstance(KWArray* messages, TKSocialModelTwo* linkedUser, kGSocialTabType tab,
                                               int friendPosition, engine::Texture2D* picture);
  TKReadSocialMessagePopUp();
  ~TKReadSocialMessagePopUp() override;

  // Shows the message at the current position (marking it read), or the empty state.
  void refreshView();
  // No message left: delete disabled, paging hidden, the "NO_MSG_TO_READ" text.
  void hideReadMessageFeatures();

  void closePressed(engine::Ref* sender);
  void unfriendPressed(engine::Ref* sender);
  void farmVistPressed(engine::Ref* sender);
  void replyMsgPressed(engine::Ref* sender);
  void deleteMsgPressed(engine::Ref* sender);
  void nextMessagePressed(engine::Ref* sender);
  void PreviousMessagePressed(engine::Ref* sender);

  // From the confirmation: asks the server to end the game friendship. The reader cannot be
  // removed until the answer comes.
  void requestServerForUnFriendUser();
  // From the confirmation when it goes: the reader's buttons work again.
  void unfriendConfirmationClosed();

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  // Reopens the social panel, then off the parent.
  void removePopUp() override;

  int getCurrentPosition() const { return currentPosition; }
  int getFriendPosition() const { return friendPosition; }
  kGSocialTabType getTab() const { return tab; }
  KWArray* getMessages() const { return messages.get(); }
  TKSocialModelTwo* getLinkedUser() const { return linkedUser.get(); }
  VGRequestHandler* getUnfriendRequest() const { return unfriendRequest.get(); }

  void registerWithTouchDispatcher() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, bgSp_);
  KW_LAYOUT_MEMBER(engine::Menu, mainMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, msgCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, msgTimeLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, profilePicSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, senderNameLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageStrLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, popUpTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, profileNameLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, unFriendButton);
  KW_LAYOUT_MEMBER(engine::Sprite, profilePicFrameSp_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, prvMsgMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, nextMsgMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, replyMsgMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, closeBtnMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, farmVisitMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, deleteMsgMenuItem_);

 private:
  void fill(KWRef<KWArray> list, TKSocialModelTwo* user, kGSocialTabType openedFrom, int position,
            engine::Texture2D* picture);
  int messageCount() const;
  // Another popup lies on top; the reader's menu (-133) would still take taps under one at -132.
  bool isCovered() const;
  TKSocialMessageModel* shownMessage() const;
  void markRead(TKSocialMessageModel* message);
  void dropUnfriendRequest();
  void removeAfterUnfriend(float dt);
  void showUnfriendFailure(float dt);

  int friendPosition = 0;
  int currentPosition = 1;
  KWRef<KWArray> messages;
  KWRef<TKSocialModelTwo> linkedUser;
  kGSocialTabType tab = kGSocialTabFriends;
  KWRef<VGRequestHandler> unfriendRequest;
  // The reply's text of a refused unfriend, shown a frame later.
  std::string failureText;
};
