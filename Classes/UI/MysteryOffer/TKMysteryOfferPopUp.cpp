// TKMysteryOfferPopUp: the gem prices and the layout.
#include "TKMysteryOfferPopUp.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "TKMysteryOfferManager.h"
#include "TKMysteryOfferModel.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace {

// Builds the offer popup from its layout and supplies its texts, the unlock price before and after
// the discount, and the countdown. The cost comes from the game constants, the discount from the
// model and the remaining time from the offer manager, so the model must hold the event's current
// values before getInstance is called.
constexpr const char* kLayoutFile = "TKMysteryOfferPopUp.ccbi";

}  // namespace

TKMysteryOfferPopUp::TKMysteryOfferPopUp() = default;

TKMysteryOfferPopUp* TKMysteryOfferPopUp::create() { return engine::createAutoreleased<TKMysteryOfferPopUp>(); }

TKMysteryOfferPopUp* TKMysteryOfferPopUp::getInstance(TKMysteryOfferModel* model, bool startUp) {
  TKMysteryOfferPopUp* popUp = readOffer<TKMysteryOfferPopUp>(kLayoutFile, model, startUp);
  // Returning here lets the manager skip both the analytics event and the queue.
  if (!popUp) return nullptr;
  TKUtil::exactFitResolution(popUp);
  TKNodeText::setShown(popUp->timeLabel.get(), true);
  TKNodeText::setShown(popUp->timeTextLabel.get(), true);
  return popUp;
}

void TKMysteryOfferPopUp::setText() {
  setTitleTexts("MYSTERYBOX_SPECIAL_OFFER_TITLE_TEXT", "MYSTERYBOX_SPECIAL_OFFER_BODY_TEXT");
}

void TKMysteryOfferPopUp::setValues(TKMysteryOfferModel* model) {
  m_discount = model ? static_cast<float>(model->getDiscount()) : 0.0f;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  const int32_t cost = constants ? constants->getMysteryPopupCost() : 0;
  // Uses the same rounding as the manager's getNewDiscountedPrice, so the two agree for the same
  // cost and discount. A cost of 30 at 25 percent is reduced by 8, the ceiling of 7.5, and shows
  // 22.
  const int32_t price = TKMysteryOfferManager::discountedPrice(cost, m_discount);
  const std::string gems = TKUtil::localisedText("MYSTERYBOX_OFFER_NEW_GEMS");
  TKNodeText::setText(discountPriceLabel.get(), KWLocaleManager::formatText(gems, {std::to_string(price)}));
  showDiscount();
  TKNodeText::setText(originalPriceLabel.get(), KWLocaleManager::formatText(gems, {std::to_string(cost)}));
  TKNodeText::setText(noGemsLabel.get(), " ");
  TKMysteryOfferManager* manager = TKGameState::sharedGameState()->getMysteryOfferManager();
  // Without a manager the countdown is given 0 seconds.
  startCountdown(manager ? manager->getOfferRemainingTime() : 0);
}

engine::SEL_MenuHandler TKMysteryOfferPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const char* selectorName) {
  // Only selectors aimed at this popup are looked up, and closing is the one action it offers.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKMysteryOfferPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
