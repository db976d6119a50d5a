// TKItemSaleConfirmPopUp: the batch's prices, the filling, the countdown and the purchase.
#include "TKItemSaleConfirmPopUp.h"

#include <cstdint>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKMailBoxManager.h"
#include "TKNewsPaperLayer.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGBuyBucket.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

// Offers the running sale's batch with a countdown and buys it on a press. heldSale finds the sale
// and batchPrices turns it into the prices used for both the labels and the purchase, so the two
// follow one calculation. The sale and the newspaper are held weakly and may go while the popup is
// open. Expiry, purchase and closing take the popup off the popup manager, which may drop its last
// reference, so each of these paths retains it first.
TKSpecialItemsSaleManager* sales() { return TKGameState::sharedGameState()->getSpecialItemsSaleManager(); }

TKPopUpManager* popUps() { return TKGameState::sharedGameState()->getPopUpManager(); }

// The running sale as held, not refreshed.
TKItemSaleModel* heldSale() {
  TKSpecialItemsSaleManager* manager = sales();
  return manager ? manager->checkAndGetActiveSaleItemData(true) : nullptr;
}

}  // namespace

bool TKItemSaleConfirmPopUp::batchPrices(TKItemSaleModel* sale, TKItemSaleBatchPrices* prices) {
  auto* product = sale ? dynamic_cast<VGProduct*>(VGObject::getObjectForKey(sale->getItemId())) : nullptr;
  if (!product || !prices) return false;
  prices->product = product;
  prices->currency = static_cast<kGPremiumItemType>(TKUtil::getBuyCurrencyType(product));
  VGBuyBucket* bucket = product->getBuyBucketForCurrency(static_cast<int16_t>(prices->currency));
  prices->unitPrice = bucket ? bucket->getValue() : 0;
  const int quantity = sale->getQuantity();
  prices->fullPrice = TKUtil::clampToInt32(static_cast<int64_t>(quantity) * prices->unitPrice);
  const float unitSalePrice = TKUtil::getSalePrice(static_cast<float>(prices->unitPrice), sale->getDiscount());
  const float discounted = static_cast<float>(quantity) * unitSalePrice;
  prices->discountedPrice = TKUtil::clampToInt32(static_cast<int64_t>(discounted));
  return true;
}

TKItemSaleConfirmPopUp* TKItemSaleConfirmPopUp::create() { return engine::createAutoreleased<TKItemSaleConfirmPopUp>(); }

TKItemSaleConfirmPopUp::TKItemSaleConfirmPopUp() : TKLayoutPopUp(kTouchPriority) {}

TKItemSaleConfirmPopUp::~TKItemSaleConfirmPopUp() { unschedule(ENGINE_SCHEDULE_SEL(TKItemSaleConfirmPopUp::updateSaleItemTime)); }

TKItemSaleConfirmPopUp* TKItemSaleConfirmPopUp::getInstance(TKNewsPaperLayer* newspaper) {
  TKItemSaleConfirmPopUp* popUp = KWReadLayoutView<TKItemSaleConfirmPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  // A weak link, so the popup neither keeps the newspaper alive nor uses it once it is gone.
  popUp->m_newspaper = engine::WeakPtr<TKNewsPaperLayer>(newspaper);
  popUp->setTouchEnabled(true);
  // The menu takes the priority the popup itself was constructed with, so its buttons do not rank
  // behind the popup in touch handling.
  if (popUp->buttonsMenu) popUp->buttonsMenu->setHandlerPriority(kTouchPriority);
  // Needs the labels and icons bound by the layout read, so it cannot move into the constructor.
  popUp->initView();
  if (popUp->backgroundSprite) TKUtil::exactFitResolution(popUp->backgroundSprite.get());
  return popUp;
}

void TKItemSaleConfirmPopUp::initView() {
  TKItemSaleModel* sale = heldSale();
  TKItemSaleBatchPrices prices;
  if (batchPrices(sale, &prices)) {
    m_sale = KWWeak<TKItemSaleModel>(sale);
    updateSaleItemTime();
    if (m_sale) schedule(ENGINE_SCHEDULE_SEL(TKItemSaleConfirmPopUp::updateSaleItemTime), kTickSeconds);
    TKUtil::setSpriteTexture(itemIcon.get(), TKUtil::getThumnailImagePath(sale->getItemId()));
    if (prices.currency == kGPremiumItemTypeCoins) {
      TKUtil::setSpriteTexture(itemPriceIcon.get(), TKAsset::kCoinIcon);
      TKUtil::setSpriteTexture(purchaseButtonIcon.get(), "coin_icon_medium.png");
    }
    const std::string discounted = std::to_string(prices.discountedPrice > 0 ? prices.discountedPrice : 0);
    TKNodeText::setText(puchaseButtonPrice.get(), discounted);
    TKNodeText::setText(itemCount.get(), "x " + std::to_string(sale->getQuantity()));
    TKNodeText::setText(itemActualPrice.get(), std::to_string(prices.fullPrice));
    TKNodeText::setText(itemDicountPrice.get(), discounted);
    TKNodeText::setText(itemSaleLabel.get(), KWLocaleManager::formatText(TKUtil::localisedText("IN_APP_SALE_TEXT"),
                                                                         {std::to_string(sale->getDiscount())}));
    TKNodeText::setText(itemNameLabel.get(), prices.product->getName());
    TKAnalyticsManager::sharedTKAnalyticsManager()->logItemSaleEvent("ITEMSALETAP", sale->getItemId(),
                                                                     sale->getQuantity(), prices.discountedPrice);
  }
  TKNodeText::setLocalisedText(purchaseButtonText.get(), "ITEM_SALE_BUY_BUTTON_TEXT");
  TKNodeText::setLocalisedText(titleLabel.get(), "ITEM_SALE_TITLE_TEXT");
  TKNodeText::setLocalisedText(descLabel.get(), "ITEM_SALE_CONFIRMATION_LABEL_TEXT");
}

// Runs once from initView and then on each tick, and ignores the elapsed time it is given.
void TKItemSaleConfirmPopUp::updateSaleItemTime(float) {
  TKItemSaleModel* sale = m_sale.get();
  // The weak pointer is empty once the sale has been released; the ticking stops, but the popup
  // stays open.
  if (!sale) {
    unscheduleAllSelectors();
    return;
  }
  // Worked out anew from the sale's start and duration instead of counting down, so late or missed
  // ticks do not make the display drift.
  int remaining = TKUtil::getRemainingTime(sale->getLastSeenAt(), sale->getOfferDuration());
  if (remaining < 0) remaining = 0;
  TKNodeText::setText(timerLabel.get(), TKUtil::getDigitalFormattedTime(remaining));
  if (remaining >= 1) return;
  // Stops the ticks before the removal, so none reaches a popup that has already been taken away.
  unscheduleAllSelectors();
  // This popup goes, whichever popup is on top of it now.
  engine::RefPtr<TKItemSaleConfirmPopUp> self = engine::RefPtr<TKItemSaleConfirmPopUp>::retain(this);
  popUps()->removeShownPopUp(this);
}

void TKItemSaleConfirmPopUp::purchaseButtonPressed(engine::Ref*) {
  engine::RefPtr<TKItemSaleConfirmPopUp> self = engine::RefPtr<TKItemSaleConfirmPopUp>::retain(this);
  // Asks for the sale again, since the one shown may have ended; without one the press only makes
  // its sound.
  TKItemSaleModel* sale = heldSale();
  TKItemSaleBatchPrices prices;
  if (batchPrices(sale, &prices)) buy(sale, prices);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

// Checks the price and funds, stores the goods, takes the payment and then closes the popup. The
// caller has to keep the popup alive, because the removal near the end may drop its last
// reference.
bool TKItemSaleConfirmPopUp::buy(TKItemSaleModel* sale, const TKItemSaleBatchPrices& prices) {
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(nullptr));
  // A discount of 100 or more, or a shortage (its popup opens over this one), buys nothing.
  if (prices.discountedPrice <= 0 ||
      !checker->canPurchaseItemWithPrice(prices.discountedPrice, prices.currency, true, false))
    return false;
  TKGameState* state = TKGameState::sharedGameState();
  // Key and quantity are copied now because they are still needed after acceptOffer, which may
  // change the sale.
  const std::string key = sale->getItemId();
  const int quantity = sale->getQuantity();
  // Holds posting back until goods and payment are both booked. The early return stands before
  // this call, so each path that stops posting also reaches resumePosting.
  state->stopPosting();
  // The goods go in before anything is paid, so a storage that refuses them costs the player
  // nothing.
  if (TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, quantity)) {
    checker->performPurchaseActionWithPrice(prices.discountedPrice, prices.currency,
                                            "ITEM-" + key + "-BUY-FROM-SPECIAL-ITEM-SALE", false);
    sale->acceptOffer();
    if (TKMailBoxManager* mailbox = state->getNewsPaperManager()) mailbox->hideBlinkingSprite();
    // The newspaper may have closed in the meantime; then the animation is left out.
    if (TKNewsPaperLayer* newspaper = m_newspaper.get()) newspaper->playAnimationEffect(key, quantity);
  }
  state->resumePosting();
  // Removes this very popup, so one lying above it is not taken by mistake.
  popUps()->removeShownPopUp(this);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logItemSaleEvent("ITEMSALEBUY", key, quantity, prices.discountedPrice);
  return true;
}

void TKItemSaleConfirmPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKItemSaleConfirmPopUp> self = engine::RefPtr<TKItemSaleConfirmPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUps()->removeCurrentPopUp();
  if (TKMainController* controller = TKMainController::getMainController()) controller->setSelectedObject(nullptr);
}

// Passing true also stops the node's scheduled selectors, which ends the countdown together with
// the popup.
void TKItemSaleConfirmPopUp::removePopUp() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKItemSaleConfirmPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                               const char* selectorName) {
  if (target != this) return nullptr;
  // The names have to match those in the layout document, including the trailing colon.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKItemSaleConfirmPopUp::closeButtonPressed)},
      {"purchaseButtonPressed:", ENGINE_MENU_SEL(TKItemSaleConfirmPopUp::purchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
