// TKGiftConfirmationPopUp: the gift's price and description, and the two ways out.
#include "TKGiftConfirmationPopUp.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKGiftPaperLayer.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Asks whether to buy one gift and passes the answer to the catalogue layer. getInstance stores
// the card index, the catalogue and the gift before createView, which writes its texts from the
// gift. The purchase button closes the popup and calls handleGiftPurchase with the index; the
// cross closes it and ends the catalogue's swallowing of touches.
TKGiftConfirmationPopUp* TKGiftConfirmationPopUp::getInstance(TKVGGiftCatalogItem* gift, int cardIndex,
                                                              TKGiftPaperLayer* catalogue) {
  // A gift is required, but a null catalogue is accepted: the popup then opens and both buttons
  // merely close it.
  if (!gift) return nullptr;
  TKGiftConfirmationPopUp* popUp = readGiftPopUp(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->m_cardIndex = cardIndex;
  popUp->m_catalogue = catalogue;
  popUp->m_gift = KWRef<TKVGGiftCatalogItem>::retain(gift);
  popUp->createView();
  return popUp;
}

void TKGiftConfirmationPopUp::createView() {
  TKNodeText::setLocalisedText(pageTitleLbl_.get(), "GIFT_PURCHASE_CONFIRM_TITLE");
  TKNodeText::setLocalisedText(purchaseTitleLbl_.get(), "GIFT_PURCHASE_TITLE");
  TKNodeText::setText(giftCardCountLbl_.get(), std::to_string(m_gift ? m_gift->getNoOfVoucher() : 0));
  TKNodeText::setText(giftDescriptionLbl_.get(), m_gift ? m_gift->getGiftDesc() : std::string());
}

void TKGiftConfirmationPopUp::crossPressed(engine::Ref*) {
  engine::RefPtr<TKGiftConfirmationPopUp> self = engine::RefPtr<TKGiftConfirmationPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  popUpManager()->removeCurrentPopUp();
  // Called here as well as in removePopUp, so the cross frees the catalogue's touches however the
  // popup manager takes the popup down.
  releaseCatalogue();
}

void TKGiftConfirmationPopUp::purchasePressed(engine::Ref*) {
  // Closing the popup may drop its last other reference, and m_catalogue and m_cardIndex are still
  // read after that.
  engine::RefPtr<TKGiftConfirmationPopUp> self = engine::RefPtr<TKGiftConfirmationPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
  // Retained so that the catalogue outlives handleGiftPurchase even if the purchase takes it off
  // the screen.
  engine::RefPtr<TKGiftPaperLayer> catalogue = engine::RefPtr<TKGiftPaperLayer>::retain(m_catalogue.get());
  if (catalogue) catalogue->handleGiftPurchase(m_cardIndex);
}

void TKGiftConfirmationPopUp::removePopUp() {
  // Keeps the members readable after the removal, because releaseCatalogue still needs
  // m_catalogue.
  engine::RefPtr<TKGiftConfirmationPopUp> self = engine::RefPtr<TKGiftConfirmationPopUp>::retain(this);
  removeFromParentAndCleanup(true);
  releaseCatalogue();
}

void TKGiftConfirmationPopUp::releaseCatalogue() {
  if (TKGiftPaperLayer* catalogue = m_catalogue.get()) catalogue->setShouldSwallowTouch(false);
}

engine::SEL_MenuHandler TKGiftConfirmationPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"crossPressed:", ENGINE_MENU_SEL(TKGiftConfirmationPopUp::crossPressed)},
      {"purchasePressed:", ENGINE_MENU_SEL(TKGiftConfirmationPopUp::purchasePressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
