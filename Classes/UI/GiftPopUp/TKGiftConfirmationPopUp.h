// TKGiftConfirmationPopUp: asks the player to confirm the gift tapped in the gift catalogue and
// shows its price in vouchers ("TKGiftConfirmationPopUp.ccbi"). Purchase hands the card back to the
// catalogue, which buys it; however the popup closes, the catalogue's cards react again. While
// shown it swallows every touch.
#pragma once

#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKGiftCardPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"

class TKGiftPaperLayer;

class TKGiftConfirmationPopUp : public TKGiftCardPopUp<TKGiftConfirmationPopUp> {
 public:
  static constexpr const char* kLayoutFile = "TKGiftConfirmationPopUp.ccbi";

  // Read, fitted and filled for the gift of that card index (autoreleased); none without a gift or
  // when the document gives none.
  static TKGiftConfirmationPopUp* getInstance(TKVGGiftCatalogItem* gift, int cardIndex, TKGiftPaperLayer* catalogue);

  // Fills the labels from the gift.
  void createView();
  void crossPressed(engine::Ref* sender);
  void purchasePressed(engine::Ref* sender);
  // Leaves the HUD and lets the catalogue's cards react again.
  void removePopUp() override;

  int getCardIndex() const { return m_cardIndex; }
  TKVGGiftCatalogItem* getGift() const { return m_gift.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER(engine::LabelTTF, purchaseTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, giftDescriptionLbl_);

 private:
  // Lets the catalogue's cards react again.
  void releaseCatalogue();

  int m_cardIndex = -1;
  // The catalogue stays open below; watched, as the HUD may take it away first.
  engine::WeakPtr<TKGiftPaperLayer> m_catalogue;
  KWRef<TKVGGiftCatalogItem> m_gift;
};
