// TKMysteryOfferPopUp: the start-up popup of the running mystery offer ("TKMysteryOfferPopUp.ccbi"):
// the unlock price in gems before and after the discount, the discount and a countdown that closes
// it when the time is up. It has no purchase: the discount applies when the box is unlocked.
#pragma once

#include <string>

#include "Classes/UI/Common/TKOfferPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Sprite.h"

class TKMysteryOfferModel;

class TKMysteryOfferPopUp : public TKOfferPopUp {
 public:
  TKMysteryOfferPopUp();
  // The popup read from its document and filled for the model, autoreleased; none when the
  // document gives none.
  static TKMysteryOfferPopUp* getInstance(TKMysteryOfferModel* model, bool startUp);
  static TKMysteryOfferPopUp* create();

  void setText();
  void setValues(TKMysteryOfferModel* model);
  // Always empty for this popup.
  std::string getBundleId() const override { return ""; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::Sprite, mysteryBoxImage);
};
