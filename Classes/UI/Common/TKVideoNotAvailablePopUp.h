// TKVideoNotAvailablePopUp: the notice that no video can be shown now
// ("TKVideoNotAvailablePopUp.ccbi"), with an OK button.
#pragma once

#include "TKVideoOfferPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"

class TKVideoNotAvailablePopUp : public TKVideoOfferPopUp {
 public:
  // The notice read from its document and filled, not yet shown (autoreleased); none when the
  // document gives none.
  static TKVideoNotAvailablePopUp* getInstance();
  static TKVideoNotAvailablePopUp* create();

  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, okTitleLbl, "okTitleLbl_");
};
