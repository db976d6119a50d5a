// TKInviteCodePopUp: the code field, the shared members and the close button.
#include "TKInviteCodePopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKInviteCodeField.h"
#include "TKInviteRequest.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

// Gives the invite-code popups their shared edit box, accept switch and close action. A subclass
// adds the field once with addCodeField(), calls prepareLayout() when its layout members are
// bound, and names its accept item through acceptItem().
TKInviteCodePopUp::TKInviteCodePopUp() : TKConfirmPopUpBase(kTouchPriority) {}

// The field never tells a popup that is gone.
TKInviteCodePopUp::~TKInviteCodePopUp() {
  if (codeField_ && codeField_->getDelegate() == this) codeField_->setDelegate(nullptr);
}

void TKInviteCodePopUp::prepareLayout() {
  setTouchEnabled(true);
  fitModal(buttonsMenu_.get(), backgroundSprite_.get());
}

void TKInviteCodePopUp::addCodeField(const engine::Size& size, const engine::Point& position, float fontSize,
                                     float placeholderFontSize, engine::Node* parent) {
  // A repeated call keeps the first field, so the popup never shows two or loses typed text.
  if (codeField_) return;
  codeField_ = engine::RefPtr<engine::EditBox>::retain(
      TKInviteCodeField::create(size, position, fontSize, placeholderFontSize, kTouchPriority, this));
  // The popup keeps its own reference, so the field can exist without a parent, though it is then
  // not displayed.
  if (codeField_ && parent) parent->addChild(codeField_.get());
}

void TKInviteCodePopUp::setAcceptEnabled(bool enabled) {
  if (engine::MenuItem* accept = acceptItem()) accept->setEnabled(enabled);
}

void TKInviteCodePopUp::setMenuEnabled(bool enabled) {
  if (buttonsMenu_) buttonsMenu_->setEnabled(enabled);
}

void TKInviteCodePopUp::enableAcceptForCode(const std::string& text) {
  // The size is in bytes: "ABC123" has six and enables accept, while "ABC12" has five and disables
  // it.
  setAcceptEnabled(text.size() == TKInviteRequest::kCodeLength);
}

void TKInviteCodePopUp::closeButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
}
