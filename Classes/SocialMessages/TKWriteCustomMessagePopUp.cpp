// TKWriteCustomMessagePopUp: opening, the text field and its input rules, sending and its
// deferred results, closing and removal.
#include "TKWriteCustomMessagePopUp.h"

#include <cstring>
#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKSocialMessageManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextFieldTTF.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/VGLoadUtil.h"

namespace {

constexpr const char* kLayoutFile = "TKWriteCustomMessagePopUp.ccbi";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

}  // namespace

TKWriteCustomMessagePopUp* TKWriteCustomMessagePopUp::create() {
  return engine::createAutoreleased<TKWriteCustomMessagePopUp>();
}

TKWriteCustomMessagePopUp::TKWriteCustomMessagePopUp() : TKMessageComposer(kTouchPriority) {}

bool TKWriteCustomMessagePopUp::init() { return TKBasePopUp::init(); }

TKWriteCustomMessagePopUp::~TKWriteCustomMessagePopUp() {
  // The field is reference counted and may outlive this popup, so its pointer back is cleared
  // first.
  if (textField) textField->setDelegate(nullptr);
}

TKWriteCustomMessagePopUp* TKWriteCustomMessagePopUp::getInstance(TKSocialModelTwo* receiver,
                                                                  engine::Texture2D* picture) {
  auto* popUp = KWReadLayoutView<TKWriteCustomMessagePopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  // fill works on the laid-out members, so it can run only once the layout has been read.
  popUp->fill(receiver, picture);
  return popUp;
}

void TKWriteCustomMessagePopUp::fill(TKSocialModelTwo* who, engine::Texture2D* picture) {
  setTouchEnabled(true);
  if (mainMenu_) mainMenu_->setHandlerPriority(kTouchPriority);
  // Comes before createView, which reads the receiver's name for the label.
  showReceiver(who, picture);
  if (bgSp_) TKUtil::exactFitResolution(bgSp_.get());
  createView();
}

void TKWriteCustomMessagePopUp::createView() {
  if (profileNameLbl_) profileNameLbl_->setString(receiver ? receiver->getUserName() : std::string());
  createTextField();
}

void TKWriteCustomMessagePopUp::createTextField() {
  if (textField || !bgSp_) return;
  const engine::Size box(kFieldWidth, kFieldHeight);
  const engine::TextAlignment alignment =
      VGLoadUtil::isUILeftAligned() ? engine::TextAlignment::kLeft : engine::TextAlignment::kRight;
  textField = engine::RefPtr<engine::TextFieldTTF>::retain(
      engine::TextFieldTTF::textFieldWithPlaceHolder(TKUtil::localisedText("SOCIAL_MSG_CUSTOM_DEFAULT_TEXT"), box,
                                                     alignment, TKAsset::kGameFont, kFieldCreatedFontSize));
  textField->setColorSpaceHolder(kWhite);
  textField->setColor(kBlack);
  textField->setDimensions(box);
  textField->setContentSize(box);
  textField->setFontSize(kFieldFontSize);
  textField->setAnchorPoint(engine::Point(0.5f, 0.5f));
  textField->setPosition(engine::Point(kFieldX, kFieldY));
  textField->setDelegate(this);
  bgSp_->addChild(textField.get());
}

// ---- the keyboard ----

void TKWriteCustomMessagePopUp::textFieldPressed(engine::Ref*) {
  if (textField) textField->attachWithIME();
}

void TKWriteCustomMessagePopUp::dismissKeypad() {
  if (textField) textField->detachWithIME();
}

bool TKWriteCustomMessagePopUp::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) {
  // Only a chunk that is exactly one newline closes the keyboard; it is refused, so it never
  // enters the message. A newline inside a longer chunk passes as text.
  if (std::strcmp(text, "\n") == 0) {
    dismissKeypad();
    return true;
  }
  // The length before the insertion counts, so a chunk that starts within the limit goes in whole.
  if (std::strlen(sender->getString()) > static_cast<size_t>(kMaxMessageBytes)) return true;
  // Input is being accepted here, so the message is about to be non-empty. With 150 bytes present
  // a 10-byte chunk still goes in and makes 160; from then on input is refused. The count is in
  // bytes, so a character of several bytes uses up more of the limit.
  if (length > 0) TKNodeText::setEnabled(sendMenuItem_.get(), true);
  return false;
}

bool TKWriteCustomMessagePopUp::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char*, int length) {
  // The field still holds the text being deleted, so its length is subtracted: one byte left and
  // one deleted gives 0, and send goes off. The cast keeps the sum signed; unsigned, a result
  // below zero would wrap to a huge number and leave send on.
  if (static_cast<int>(std::strlen(sender->getString())) - length < 1)
    TKNodeText::setEnabled(sendMenuItem_.get(), false);
  return false;
}

// ---- sending ----

void TKWriteCustomMessagePopUp::sendPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const std::string text = textField ? textField->getString() : "";
  // A receiver without an id is no receiver.
  if (!receiver || receiver->getUserId().empty() || text.empty()) return;
  TKSocialMessageManager* messages = TKSocialMessageManager::sharedInstance();
  // A refusal here or from the next call leaves the popup as it was, text included, so the player
  // can press send again.
  if (!messages->canSendMsgToUser(receiver->getUserId(), receiver->getUserName())) return;
  if (!messages->handleSocialMessageSending(receiver->getUserId(), TKUtil::handleSQLInjection(text), this)) return;
  // Locks the popup only once the manager has taken the message. Both result methods undo this, so
  // it relies on the result arriving after this method, not from within the call above.
  setIsRemovable(false);
  TKNodeText::setEnabled(textFieldBgMenuItem_.get(), false);
  TKNodeText::setEnabled(sendMenuItem_.get(), false);
  setStatus("SOCIAL_MSG_SENDING");
}

void TKWriteCustomMessagePopUp::updateUIAfterSuccess(float) {
  // Removal takes the popup off the HUD; the event below still reads this composer.
  engine::RefPtr<TKWriteCustomMessagePopUp> self = engine::RefPtr<TKWriteCustomMessagePopUp>::retain(this);
  TKNodeText::setEnabled(textFieldBgMenuItem_.get(), true);
  TKNodeText::setShown(msgStatusLabel.get(), false);
  // The emptied field is the reason send is not enabled again here, unlike after a failure.
  if (textField) textField->setString("");
  setIsRemovable(true);
  TKSocialMessageManager::showBubble(TKUtil::localisedText("SOCIAL_MSG_SUCCESS"), kWhite);
  // By identity, this composer and then the canned one it was opened from, whatever else is on top.
  if (TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager()) {
    popUps->removeShownPopUp(this);
    // The canned composer is only watched, so it may be gone by now and the pointer null.
    if (TKBasePopUp* canned = cannedComposer.get()) popUps->removeShownPopUp(canned);
  }
  TKMessageViews::logSent(receiver.get(), false, "");
}

void TKWriteCustomMessagePopUp::updateUIAfterFailure(float) {
  TKNodeText::setEnabled(textFieldBgMenuItem_.get(), true);
  // The text is still in the field, so the player can retry at once.
  TKNodeText::setEnabled(sendMenuItem_.get(), true);
  setStatus("SOCIAL_MSG_FAILED");
  setIsRemovable(true);
}

// ---- closing and removal ----

void TKWriteCustomMessagePopUp::removePopUp() {
  // Leaving the parent may drop the last reference, so this one keeps the object alive until the
  // method returns.
  engine::RefPtr<TKWriteCustomMessagePopUp> self = engine::RefPtr<TKWriteCustomMessagePopUp>::retain(this);
  // The manager was given this popup as delegate in sendPressed; a result arriving after removal
  // must not reach it.
  TKSocialMessageManager::forgetDelegate(this);
  dismissKeypad();
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

engine::SEL_MenuHandler TKWriteCustomMessagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                  const char* selectorName) {
  // The names in the table are the ones the layout document uses for its buttons, so renaming one
  // means changing both places.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"sendPressed", ENGINE_MENU_SEL(TKWriteCustomMessagePopUp::sendPressed)},
      {"closePressed", ENGINE_MENU_SEL(TKWriteCustomMessagePopUp::closePressed)},
      {"textFieldPressed", ENGINE_MENU_SEL(TKWriteCustomMessagePopUp::textFieldPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
