// TKMessageComposer: what the canned and the free-text composers share: the receiver, the
// laid-out title, picture, name, status line and send button, the close button, and the message
// manager's answers, each handled on the next frame. Base is the kind of popup the composer is.
#pragma once

#include <string>
#include <utility>

#include "Classes/SocialMessages/TKSocialMessagesManagerDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKBasePopUp;
class TKSocialModelTwo;

// Steps the message popups share.
namespace TKMessageViews {

// The title's font size range.
constexpr float kTitleMinFontSize = 30;
constexpr float kTitleMaxFontSize = 40;

// Runs the selector on the target once, on the next frame.
void onNextFrame(engine::SEL_SCHEDULE selector, engine::Ref* target);
// Drops whatever the target has scheduled.
void unscheduleAll(engine::Ref* target);
// The cancel sound and the top popup goes, unless the composer waits for the message manager.
void close(TKBasePopUp* composer);
// The sprite shows the whole texture; nothing for either missing.
void showTexture(engine::Sprite* sprite, engine::Texture2D* texture);
// The localised composer title, fitted to its label.
void showTitle(engine::LabelTTF* title);
// The status line shows the key's text.
void setStatus(engine::LabelTTF* status, const char* key);
// The "sent" event for the receiver (nothing without one); a canned message names its good.
void logSent(TKSocialModelTwo* receiver, bool canned, const std::string& itemKey);

}  // namespace TKMessageViews

template <class Base>
class TKMessageComposer : public Base, public TKSocialMessagesManagerDelegate {
 public:
  static constexpr float kTitleMinFontSize = TKMessageViews::kTitleMinFontSize;
  static constexpr float kTitleMaxFontSize = TKMessageViews::kTitleMaxFontSize;

  ~TKMessageComposer() override { TKMessageViews::unscheduleAll(this); }

  // Each defers its work to the next frame.
  void tkMessageSendingSucess() override {
    sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKMessageComposer::updateUIAfterSuccess));
  }
  void tkMessageSendingFailed() override {
    sendSelectorCallToUpdat(ENGINE_SCHEDULE_SEL(TKMessageComposer::updateUIAfterFailure));
  }
  void sendSelectorCallToUpdat(engine::SEL_SCHEDULE selector) { TKMessageViews::onNextFrame(selector, this); }
  virtual void updateUIAfterSuccess(float dt) = 0;
  virtual void updateUIAfterFailure(float dt) = 0;

  void closePressed(engine::Ref*) { TKMessageViews::close(this); }

  TKSocialModelTwo* getReceiver() const { return receiver.get(); }

  // The members both composers' documents give; each binds its own after these.
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override {
    if (target != this) return false;
    return KW_BIND_LAYOUT_MEMBER(name, "profilePicSp_", node, profilePicSp_) ||
           KW_BIND_LAYOUT_MEMBER(name, "msgStatusLabel", node, msgStatusLabel) ||
           KW_BIND_LAYOUT_MEMBER(name, "popUpTitleLbl_", node, popUpTitleLbl_) ||
           KW_BIND_LAYOUT_MEMBER(name, "profileNameLbl_", node, profileNameLbl_) ||
           KW_BIND_LAYOUT_MEMBER(name, "sendMenuItem_", node, sendMenuItem_);
  }

  engine::RefPtr<engine::Sprite> profilePicSp_;
  engine::RefPtr<engine::LabelTTF> msgStatusLabel;
  engine::RefPtr<engine::LabelTTF> popUpTitleLbl_;
  engine::RefPtr<engine::LabelTTF> profileNameLbl_;
  engine::RefPtr<engine::MenuItemImage> sendMenuItem_;

 protected:
  template <class... Args>
  explicit TKMessageComposer(Args&&... args) : Base(std::forward<Args>(args)...) {}

  // The title, the receiver (retained) and its picture.
  void showReceiver(TKSocialModelTwo* who, engine::Texture2D* picture) {
    TKMessageViews::showTitle(popUpTitleLbl_.get());
    receiver = KWRef<TKSocialModelTwo>::retain(who);
    TKMessageViews::showTexture(profilePicSp_.get(), picture);
  }
  void setStatus(const char* key) { TKMessageViews::setStatus(msgStatusLabel.get(), key); }

  KWRef<TKSocialModelTwo> receiver;
};
