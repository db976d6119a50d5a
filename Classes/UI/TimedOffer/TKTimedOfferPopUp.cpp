// TKSpecialOfferPopUp: prices, the countdown, the purchase and its results.
#include "TKTimedOfferPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKTimedOfferManager.h"
#include "TKTimedOfferModel.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

// Shows the offer's pack with its prices and countdown and takes the player through the purchase.
// setValues finds the catalogue row that the prices, the product name and the analytics depend on.
// A tap on the purchase button locks the popup and makes it the overlay's delegate; the result
// comes back through the inApp methods, which unlock and remove it. The overlay must not be left
// pointing at a popup that is gone, so each way out withdraws this popup if it is still the
// delegate.
constexpr const char* kLayoutFile = "TKTimedOfferPopUp.ccbi";
constexpr int32_t kPremiumGems = 1;
constexpr int32_t kPremiumCoins = 2;

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }
TKAnalyticsManager* analytics() { return TKAnalyticsManager::sharedTKAnalyticsManager(); }

}  // namespace

TKSpecialOfferPopUp* TKSpecialOfferPopUp::create() { return engine::createAutoreleased<TKSpecialOfferPopUp>(); }

TKSpecialOfferPopUp::TKSpecialOfferPopUp() = default;

// Covers a popup destroyed without removePopUp, whose address the overlay could still hold.
TKSpecialOfferPopUp::~TKSpecialOfferPopUp() { withdrawFromOverlay(); }

TKSpecialOfferPopUp* TKSpecialOfferPopUp::getInstance(TKSpecialOfferModel* model, bool startUp) {
  TKSpecialOfferPopUp* popUp = readOffer<TKSpecialOfferPopUp>(kLayoutFile, model, startUp);
  if (!popUp) return nullptr;
  // The background is optional in the layout, hence the test.
  if (popUp->backgroundImage) TKUtil::exactFitResolution(popUp->backgroundImage.get());
  return popUp;
}

void TKSpecialOfferPopUp::setText() {
  setTitleTexts("SPECIAL_OFFER_TITLE", "SPECIAL_OFFER_BODY_TEXT");
  TKNodeText::setLocalisedText(purchaseButtonLabel.get(), "SPECIAL_OFFER_PURCHASE_BUTTON_TEXT");
}

// Without a model, or when its bundle id names no in-app item, m_item is null: the labels keep
// their laid-out texts and no countdown starts.
void TKSpecialOfferPopUp::setValues(TKSpecialOfferModel* model) {
  m_discount = model ? static_cast<float>(model->getDiscount()) : 0.0f;
  m_item = model ? dynamic_cast<TKVGInAppItem*>(VGObject::getObjectForKey(model->getBundleId())) : nullptr;
  if (!m_item) return;
  TKNodeText::setText(discountPriceLabel.get(),
                      "$" + KWUtil::floatToString(m_item->getOfferValueForRate(static_cast<int32_t>(m_discount))));
  showDiscount();
  TKNodeText::setText(originalPriceLabel.get(), "$" + KWUtil::floatToString(m_item->getDefaultPrice()));
  TKNodeText::setText(noGemsLabel.get(), std::to_string(m_item->getPoints()));
  TKSpecialOfferManager* manager = TKGameState::sharedGameState()->getSpecialOfferManager();
  // The time comes from the manager's own model, not from the model passed in.
  startCountdown(manager ? manager->getOfferRemainingTime() : 0);
}

// Taken from the catalogue row, so it is empty until setValues has found one.
std::string TKSpecialOfferPopUp::getBundleId() const { return m_item ? m_item->getBundleIdentifier() : std::string(); }

void TKSpecialOfferPopUp::purchaseButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Logged before the item test, so a tap without a pack is counted too, with an empty bundle id.
  analytics()->logForSpecialOffer("SPECIALOFFEROPT", getBundleId(), m_secondsLeft);
  if (!m_item) return;
  // The sale product's name is the bundle id, "_sale_" and the discount as text, so it must match
  // the product registered for that rate.
  const std::string product = m_item->getBundleIdentifier() + "_sale_" + KWUtil::floatToString(m_discount);
  // Locked before the request goes out, so the popup cannot be closed or the pack bought twice
  // meanwhile. A result that arrives inside buyItem then still finds the lock to undo.
  setIsRemovable(false);
  TKNodeText::setEnabled(crossButton.get(), false);
  TKNodeText::setEnabled(purchaseButton.get(), false);
  TKInAppOverlay::sharedInstance()->buyItem(product, this);
}

// Ends the offer through the manager, which also records the model as changed; the remaining time
// is 0 from then on.
void TKSpecialOfferPopUp::inAppSuccessForIdentifierBeforeForcePost() {
  if (TKSpecialOfferManager* manager = TKGameState::sharedGameState()->getSpecialOfferManager())
    manager->handleOfferPurchasedSuccess();
}

void TKSpecialOfferPopUp::inAppSuccessForIdentifier() {
  // Removing the popup may drop its last other reference, and withdrawFromOverlay still runs on it
  // afterwards.
  engine::RefPtr<TKSpecialOfferPopUp> self = engine::RefPtr<TKSpecialOfferPopUp>::retain(this);
  // The two types have separate events; a pack of another type logs neither.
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

// Undoes the lock of purchaseButtonPressed except for the purchase button, which stays disabled
// because both callers remove the popup next.
void TKSpecialOfferPopUp::endPurchase() {
  setIsRemovable(true);
  TKNodeText::setEnabled(crossButton.get(), true);
}

// Only this popup's own request is withdrawn: another requester's purchase keeps its result.
void TKSpecialOfferPopUp::withdrawFromOverlay() {
  TKInAppOverlay* overlay = TKInAppOverlay::existingInstance();
  if (overlay && overlay->getDelegate() == this) overlay->removeDelegate();
}

void TKSpecialOfferPopUp::removePopUp() {
  // Withdrawn first, since the base class's removal may release this popup.
  withdrawFromOverlay();
  TKOfferPopUp::removePopUp();
}

engine::SEL_MenuHandler TKSpecialOfferPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  // Selectors meant for another target are left to that target.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKSpecialOfferPopUp::closeButtonPressed)},
      {"purchaseButtonPressed:", ENGINE_MENU_SEL(TKSpecialOfferPopUp::purchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
