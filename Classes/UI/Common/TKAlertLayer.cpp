// TKAlertLayer: reading the alert, its two variants and its buttons.
#include "TKAlertLayer.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKAlertLayer.ccbi";

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

}  // namespace

TKAlertLayer* TKAlertLayer::create() { return engine::createAutoreleased<TKAlertLayer>(); }

TKAlertLayer::TKAlertLayer() : TKLayoutPopUp(kTouchPriority) {}

bool TKAlertLayer::init() { return TKBasePopUp::init(); }

TKAlertLayer::~TKAlertLayer() {}

TKAlertLayer* TKAlertLayer::getInstance(const char* title, const char* message, TKAlertLayerDelegate* delegate) {
  TKAlertLayer* alert = KWReadLayoutView<TKAlertLayer>(kLayoutFile);
  if (!alert) return nullptr;
  alert->setLabelTexts(title, message);
  alert->setTouchEnabled(true);
  if (alert->buttonsMenu_) alert->buttonsMenu_->setHandlerPriority(kTouchPriority);
  alert->alertDelegate = delegate;
  if (alert->BackgroundSp_) TKUtil::exactFitResolution(alert->BackgroundSp_.get());
  return alert;
}

void TKAlertLayer::setLabelTexts(const char* title, const char* message) {
  TKNodeText::setText(titleLabel.get(), title ? title : "");
  TKNodeText::setText(messageLabel_.get(), message ? message : "");
  TKNodeText::setLocalisedText(okButtonLabel.get(), "NETWORK_ACTION_OK");
}

void TKAlertLayer::showForm(const std::string& userName, const std::string& email) {
  TKNodeText::setText(emailTextLabel.get(), email);
  TKNodeText::setText(userNameTextLabel.get(), userName);
  TKNodeText::setLocalisedText(emailLabel.get(), "EMAIL_ID");
  TKNodeText::setLocalisedText(userNameLabel.get(), "USER_NAME");
  TKNodeText::setShown(tickButton.get(), true);
  TKNodeText::setShown(closeButton_.get(), false);
  TKNodeText::setShown(okButtonLabel.get(), false);
  TKNodeText::setShown(formNode.get(), true);
}

bool TKAlertLayer::isFormVariant() const { return tickButton && tickButton->isVisible(); }

void TKAlertLayer::show() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->addChild(this, kZOrderAlert, kPopUpTagAlert);
}

void TKAlertLayer::closeButtonPressed(engine::Ref*) {
  if (alertDelegate) alertDelegate->onAlertOkButtonPressed();
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUpManager()->removeCurrentPopUp();
}

void TKAlertLayer::tickButtonPressed(engine::Ref*) {
  if (alertDelegate) alertDelegate->onAlertTickButtonPressed();
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
}

void TKAlertLayer::removePopUp() {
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

bool TKAlertLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "formNode", node, formNode) ||
         KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu_", node, buttonsMenu_) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "BackgroundSp_", node, BackgroundSp_) ||
         KW_BIND_LAYOUT_MEMBER(name, "closeButton_", node, closeButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "tickButton", node, tickButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "emailLabel", node, emailLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "okButtonLabel", node, okButtonLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "userNameLabel", node, userNameLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "messageLabel_", node, messageLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "emailTextLabel", node, emailTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "userNameTextLabel", node, userNameTextLabel);
}
