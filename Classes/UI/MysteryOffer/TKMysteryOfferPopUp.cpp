// TKMysteryOfferPopUp: prices, the countdown and the close.
#include "TKMysteryOfferPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKMysteryOfferManager.h"
#include "TKMysteryOfferModel.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr const char* kLayoutFile = "TKMysteryOfferPopUp.ccbi";

std::string text(const char* key) { return KWLocaleManager::sharedInstance()->getValueForKey(key); }

void setLabel(engine::LabelTTF* label, const std::string& value) {
  if (label) label->setString(value);
}

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

}  // namespace

TKMysteryOfferPopUp* TKMysteryOfferPopUp::create() { return engine::createAutoreleased<TKMysteryOfferPopUp>(); }

bool TKMysteryOfferPopUp::init() { return TKBasePopUp::init(); }

TKMysteryOfferPopUp::~TKMysteryOfferPopUp() {
  unschedule(ENGINE_SCHEDULE_SEL(TKMysteryOfferPopUp::updateOfferTime));
}

TKMysteryOfferPopUp* TKMysteryOfferPopUp::getInstance(TKMysteryOfferModel* model, bool startUp) {
  TKMysteryOfferPopUp* popUp = KWReadLayoutView<TKMysteryOfferPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  if (popUp->specialOfferMenu) popUp->specialOfferMenu->setHandlerPriority(kTouchPriority);
  if (popUp->timeLabel) popUp->timeLabel->enableStroke(engine::Color3B(0, 0, 0), 1.0f);
  popUp->setText();
  popUp->setValues(model);
  popUp->m_startUp = startUp;
  TKUtil::exactFitResolution(popUp);
  if (popUp->timeLabel) popUp->timeLabel->setVisible(true);
  if (popUp->timeTextLabel) popUp->timeTextLabel->setVisible(true);
  return popUp;
}

void TKMysteryOfferPopUp::setText() {
  setLabel(titleLabel.get(), text("MYSTERYBOX_SPECIAL_OFFER_TITLE_TEXT"));
  setLabel(bodyTextLabel.get(), text("MYSTERYBOX_SPECIAL_OFFER_BODY_TEXT"));
  setLabel(timeTextLabel.get(), text("SPECIAL_OFFER_TIME_LEFT"));
}

void TKMysteryOfferPopUp::setValues(TKMysteryOfferModel* model) {
  m_discount = model ? static_cast<float>(model->getDiscount()) : 0.0f;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  const int32_t cost = constants ? constants->getMysteryPopupCost() : 0;
  const int32_t price = TKMysteryOfferManager::discountedPrice(cost, m_discount);
  const std::string gems = text("MYSTERYBOX_OFFER_NEW_GEMS");
  setLabel(discountPriceLabel.get(), KWLocaleManager::formatText(gems, {std::to_string(price)}));
  setLabel(percentDiscountLabel.get(), "-" + KWUtil::floatToString(m_discount) + "%");
  setLabel(originalPriceLabel.get(), KWLocaleManager::formatText(gems, {std::to_string(cost)}));
  setLabel(noGemsLabel.get(), " ");
  TKMysteryOfferManager* manager = TKGameState::sharedGameState()->getMysteryOfferManager();
  m_secondsLeft = manager ? manager->getOfferRemainingTime() : 0;
  setLabel(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
  schedule(ENGINE_SCHEDULE_SEL(TKMysteryOfferPopUp::updateOfferTime), kTickSeconds);
}

void TKMysteryOfferPopUp::updateOfferTime(float) {
  --m_secondsLeft;
  if (m_secondsLeft < 0) {
    if (crossButton && crossButton->isEnabled()) popUpManager()->removeStartUpPopUp();
    return;
  }
  setLabel(timeLabel.get(), TKUtil::getDigitalFormattedTime(m_secondsLeft));
}

void TKMysteryOfferPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKMysteryOfferPopUp> self = engine::RefPtr<TKMysteryOfferPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("SPECIALOFFERCLOSE", getBundleId(), m_secondsLeft);
  popUpManager()->removeStartUpPopUp();
}

// Never the purchase overlay's delegate, so it has none to withdraw there.
void TKMysteryOfferPopUp::removePopUp() {
  if (m_startUp) popUpManager()->showAdsPopUp();
  removeFromParentAndCleanup(true);
}

void TKMysteryOfferPopUp::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool TKMysteryOfferPopUp::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::SEL_MenuHandler TKMysteryOfferPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKMysteryOfferPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKMysteryOfferPopUp::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKMysteryOfferPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "timeLabel", node, timeLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel", node, titleLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "noGemsLabel", node, noGemsLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "crossButton_", node, crossButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "specialOfferMenu", node, specialOfferMenu) ||
         KW_BIND_LAYOUT_MEMBER(name, "bodyTextLabel", node, bodyTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "timeTextLabel", node, timeTextLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundImage", node, backgroundImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "mysteryBoxImage", node, mysteryBoxImage) ||
         KW_BIND_LAYOUT_MEMBER(name, "originalPriceLabel", node, originalPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "discountPriceLabel", node, discountPriceLabel) ||
         KW_BIND_LAYOUT_MEMBER(name, "percentDiscountLabel", node, percentDiscountLabel);
}
