// TKGiftReceivedPopUp: tells the player how many gift cards other players sent
// ("TKGiftReceivedPopUp.ccbi"). Closing it, by either button or the back key, clears the
// new-gift-cards badge and the received count (persisted) and opens the gift catalogue. While
// shown it swallows every touch.
#pragma once

#include "TKGiftCardPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"

class TKGiftReceivedPopUp : public TKGiftCardPopUp<TKGiftReceivedPopUp> {
 public:
  static constexpr const char* kLayoutFile = "TKGiftReceivedPopUp.ccbi";

  // Read, fitted and filled with the count (autoreleased); none when the document gives none.
  static TKGiftReceivedPopUp* getInstance(int giftCardCount);

  // Fills the labels.
  void createView();
  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);
  // Leaves the HUD, clears the badge and the received count, then opens the catalogue when the
  // popup manager takes a popup.
  void removePopUp() override;

  int getGiftCardCount() const { return m_giftCardCount; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER(engine::LabelTTF, okTitleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, receivedTextLbl_);

 private:
  int m_giftCardCount = -1;
};
