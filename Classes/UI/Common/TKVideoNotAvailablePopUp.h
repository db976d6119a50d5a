// TKVideoNotAvailablePopUp: the notice that no video can be shown now
// ("TKVideoNotAvailablePopUp.ccbi"), with an OK button.
#pragma once

#include "TKVideoOfferPopUp.h"

class TKVideoNotAvailablePopUp : public TKVideoOfferPopUp {
 public:
  // The notice read from its document and filled, not yet shown (autoreleased); none when the
  // document gives none.
  static TKVideoNotAvailablePopUp* getInstance();
  static TKVideoNotAvailablePopUp* create();

  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::RefPtr<engine::LabelTTF> okTitleLbl;
};
