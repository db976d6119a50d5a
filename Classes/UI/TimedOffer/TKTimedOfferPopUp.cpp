// TKSpecialOfferPopUp: prices, the countdown, the purchase and its results.
#include "TKTimedOfferPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKTimedOfferManager.h"
#include "TKTimedOfferModel.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr const char* kLayoutFile = "TKTimedOfferPopUp.ccbi";
constexpr int32_t kPremiumGems = 1;
constexpr int32_t kPremiumCoins = 2;

std::string text(const char* key) { return KWLocaleManager::sharedInstance()->getValueForKey(key); }

void setLabel(engine::LabelTTF* label, const std::string& value) {
  if (label) label->setString(value);
}

void setEnabled(engine::MenuItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }
TKAnalyticsManager* analytics() { return TKAnalyticsManager::sharedTKAnalyticsManager(); }

}  // namespace

TKSpecialOfferPopUp* TKSpecialOfferPopUp::create() { return engine::createAutoreleased<TKSpecialOfferPopUp>(); }

bool TKSpecialOfferPopUp::init() { return TKBasePopUp::init(); }

TKSpecialOfferPopUp::~TKSpecialOfferPopUp() {
  unschedule(ENGINE_SCHEDULE_SEL(TKSpecialOfferPopUp::updateOfferTime));
  withdrawFromOverlay();
}

TKSpecialOfferPopUp* TKSpecialOfferPopUp::getInstance(TKSpecialOfferModel* model, bool startUp) {
  TKSpecialOfferPopUp* popUp = KWReadLayoutView<TKSpecialOfferPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  if (popUp->specialOfferMenu) popUp->specialOfferMenu->setHandlerPriority(kTouchPriority);
  if (popUp->timeLabel) popUp->timeLabel->enableStroke(engine::Color3B(0, 0, 0), 1.0f);
  popUp->setText();
  popUp->setValues(model);
  popUp->m_startUp = startUp;
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  return popUp;
}

void TKSpecialOfferPopUp::setText() {
  setLabel(titleLabel.get(), text("SPECIAL_OFFER_TITLE"));
  setLabel(bodyTextLabel.get(), text("SPECIAL_OFFER_BODY_TEXT"));
  setLabel(timeTextLabel.get(), text("SPECIAL_OFFER_TIME_LEFT"));
  setLabel(purchaseButtonLabel.get(), text("SPECIAL_OFFER_PURCHASE_BUTTON_TEXT"));
}

void TKSpecialOfferPopUp::setValues(TKSpecialOfferModel* model) {
  m_discount = model ? static_cast<float>(model->getDiscount()) : 0.0f;
  m_item = model ? dynamic_cast<TKVGInAppItem*>(VGObject::getObjectForKey(model->getBundleId())) : nullptr;
  if (!m_item) return;
  setLabel(discountPriceLabel.get(), "$" + KWUtil::floatToString(m_item->getOfferValueForRate(static_cast<int32_t>(m_discount))));
  setLabel(percentDiscountLabel.get(), "-" + KWUtil::floatToString(m_discount) + "%");
  setLabel(originalPriceLabel.get(), "$" + KWUtil::floatToString(m_item->getDefaultPrice()));
  setLabel(noGemsLabel.get(), std::to_string(m_item->getPoints()));
  TKSpecialOfferManager* manager = TKGameState::sharedGameState()->getSpecialOfferManager();
  m_secondsLeft = manager ? manager->getOfferRemainingTime() : 0;
  setLabel(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
  schedule(ENGINE_SCHEDULE_SEL(TKSpecialOfferPopUp::updateOfferTime), kTickSeconds);
}

std::string TKSpecialOfferPopUp::getBundleId() const { return m_item ? m_item->getBundleIdentifier() : std::string(); }

void TKSpecialOfferPopUp::updateOfferTime(float) {
  --m_secondsLeft;
  if (m_secondsLeft < 0) {
    // While a purchase runs the close button is off and the popup stays.
    if (crossButton && crossButton->isEnabled()) popUpManager()->removeStartUpPopUp();
    return;
  }
  setLabel(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
}

void TKSpecialOfferPopUp::purchaseButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  analytics()->logForSpecialOffer("SPECIALOFFEROPT", getBundleId(), m_secondsLeft);
  if (!m_item) return;
  const std::string product = m_item->getBundleIdentifier() + "_sale_" + KWUtil::floatToString(m_discount);
  setIsRemovable(false);
  setEnabled(crossButton.get(), false);
  setEnabled(purchaseButton.get(), false);
  TKInAppOverlay::sharedInstance()->buyItem(product, this);
}

void TKSpecialOfferPopUp::inAppSuccessForIdentifierBeforeForcePost() {
  if (TKSpecialOfferManager* manager = TKGameState::sharedGameState()->getSpecialOfferManager())
    manager->handleOfferPurchasedSuccess();
}

void TKSpecialOfferPopUp::inAppSuccessForIdentifier() {
  engine::RefPtr<TKSpecialOfferPopUp> self = engine::RefPtr<TKSpecialOfferPopUp>::retain(this);
  if (m_item && m_item->getPremiumItemType() == kPremiumCoins) analytics()->logInApp("INAPPCOINS", getBundleId(), true);
  if (m_item && m_item->getPremiumItemType() == kPremiumGems) analytics()->logInApp("INAPPGEMS", getBundleId(), false);
  endPurchase();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showOfferBanner();
  popUpManager()->removeStartUpPopUp();
  withdrawFromOverlay();
}

void TKSpecialOfferPopUp::inAppFailedForIdentifier() {
  engine::RefPtr<TKSpecialOfferPopUp> self = engine::RefPtr<TKSpecialOfferPopUp>::retain(this);
  endPurchase();
  popUpManager()->removeStartUpPopUp();
}

void TKSpecialOfferPopUp::endPurchase() {
  setIsRemovable(true);
  setEnabled(crossButton.get(), true);
}

void TKSpecialOfferPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKSpecialOfferPopUp> self = engine::RefPtr<TKSpecialOfferPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  analytics()->logForSpecialOffer("SPECIALOFFERCLOSE", getBundleId(), m_secondsLeft);
  popUpManager()->removeStartUpPopUp();
}

// Only this popup's own request is withdrawn: another requester's purchase keeps its result.
void TKSpecialOfferPopUp::withdrawFromOverlay() {
  TKInAppOverlay* overlay = TKInAppOverlay::existingInstance();
  if (overlay && overlay->getDelegate() == this) overlay->removeDelegate();
}

void TKSpecialOfferPopUp::removePopUp() {
  if (m_startUp) popUpManager()->showAdsPopUp();
  withdrawFromOverlay();
  removeFromParentAndCleanup(true);
}

void TKSpecialOfferPopUp::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKSpecialOfferPopUp::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::SEL_MenuHandler TKSpecialOfferPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKSpecialOfferPopUp::closeButtonPressed)},
      {"purchaseButtonPressed:", ENGINE_MENU_SEL(TKSpecialOfferPopUp::purchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKSpecialOfferPopUp::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKSpecialOfferPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "timeLabel", node, timeLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "noGemsLabel", node, noGemsLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "crossButton_", node, crossButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "specialOfferMenu", node, specialOfferMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "bodyTextLabel", node, bodyTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "timeTextLabel", node, timeTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundImage", node, backgroundImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "purchaseButton", node, purchaseButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "originalPriceLabel", node, originalPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "discountPriceLabel", node, discountPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "purchaseButtonLabel", node, purchaseButtonLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "percentDiscountLabel", node, percentDiscountLabel);
}
