// TKSpecialOfferPopUp: the popup of the player's special offer ("TKTimedOfferPopUp.ccbi"): the
// pack's amount, its shop and sale prices, the discount and a countdown, with a purchase button
// that buys the pack's sale product through the purchase overlay and ends the offer once granted.
// Queued at start-up, or opened from the HUD's offer banner (no start-up flag: no ads after it).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/Common/TKOfferPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"

class TKSpecialOfferModel;
class TKVGInAppItem;

class TKSpecialOfferPopUp : public TKOfferPopUp, public TKInAppOverlayDelegate {
 public:
  TKSpecialOfferPopUp();
  // The popup read from its document and filled for the model, autoreleased; none when the
  // document gives none.
  static TKSpecialOfferPopUp* getInstance(TKSpecialOfferModel* model, bool startUp);
  static TKSpecialOfferPopUp* create();
  ~TKSpecialOfferPopUp() override;

  void setText();
  void setValues(TKSpecialOfferModel* model);
  std::string getBundleId() const override;
  void purchaseButtonPressed(engine::Ref* sender);
  // The overlay forgets this popup, then as every offer popup.
  void removePopUp() override;

  void inAppFailedForIdentifier() override;
  void inAppSuccessForIdentifier() override;
  void inAppSuccessForIdentifierBeforeForcePost() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::MenuItem, purchaseButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, purchaseButtonLabel);

 private:
  void endPurchase();
  void withdrawFromOverlay();

  // A catalogue row; the catalogue outlives the popup.
  TKVGInAppItem* m_item = nullptr;
};
