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

  KW_LAYOUT_MEMBER(engine::Sprite, profilePicSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, msgStatusLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, popUpTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, profileNameLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, sendMenuItem_);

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
