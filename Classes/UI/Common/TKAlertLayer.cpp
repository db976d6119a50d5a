// TKAlertLayer: reading the alert, its two variants and its buttons.
#include "TKAlertLayer.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"

namespace {

// Fills, shows and closes the alert. The plain alert comes ready from readAlert; showForm then
// swaps its OK button for the tick button and the form. No flag records the variant: the
// visibility of the tick button is the state, and removePopUp reads it to decide whether the
// settings popup follows.
constexpr const char* kLayoutFile = "TKAlertLayer.ccbi";

}  // namespace

TKAlertLayer* TKAlertLayer::getInstance(const char* title, const char* message, TKAlertLayerDelegate* delegate) {
  return readAlert(kLayoutFile, title, message, delegate);
}

void TKAlertLayer::showForm(const std::string& userName, const std::string& email) {
  // TKNodeText gets the raw pointers of the laid-out members; the two values are shown as given,
  // while the two captions are looked up by key.
  TKNodeText::setText(emailTextLabel.get(), email);
  TKNodeText::setText(userNameTextLabel.get(), userName);
  TKNodeText::setLocalisedText(emailLabel.get(), "EMAIL_ID");
  TKNodeText::setLocalisedText(userNameLabel.get(), "USER_NAME");
  TKNodeText::setShown(tickButton.get(), true);
  TKNodeText::setShown(closeButton_.get(), false);
  TKNodeText::setShown(okButtonLabel.get(), false);
  TKNodeText::setShown(formNode.get(), true);
}

// Anything that hides or shows the tick button also changes the variant. A layout without that
// button counts as the plain alert.
bool TKAlertLayer::isFormVariant() const { return tickButton && tickButton->isVisible(); }

void TKAlertLayer::show() {
  // Without an existing HUD nothing is shown, and the autoreleased alert goes away unless the
  // caller holds it.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->addChild(this, kZOrderAlert, kPopUpTagAlert);
}

void TKAlertLayer::tickButtonPressed(engine::Ref*) {
  // The delegate is told before the removal, which may free this alert; the steps after it use no
  // member data.
  if (TKAlertLayerDelegate* delegate = getAlertDelegate()) delegate->onAlertTickButtonPressed();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
}

void TKAlertLayer::removePopUp() {
  // Holds the alert until the method ends, because showing another popup or leaving the parent may
  // drop the last other reference while this code still runs.
  engine::RefPtr<TKAlertLayer> self = engine::RefPtr<TKAlertLayer>::retain(this);
  if (isFormVariant()) popUpManager()->addAndShowPopUp(TKSettingLayer::getInstance());
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKAlertLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKAlertLayer::closeButtonPressed)},
      {"tickButtonPressed:", ENGINE_MENU_SEL(TKAlertLayer::tickButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
