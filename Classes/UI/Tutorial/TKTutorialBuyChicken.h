// TKTutorialBuyChicken: the tutorial card of the first chicken, read from its layout: a shop-style
// card with the chicken's name, description and a fixed price, and the confirm button of every
// tutorial card. It buys nothing itself.
#pragma once

#include <string>

#include "TKTutorialCommonPopUp.h"

class TKTutorialBuyChicken : public TKTutorialCommonPopUp {
 public:
  // The tutorial's chicken costs this, whatever the catalogue says.
  static constexpr const char* kPrice = "10";

  // A new, initialised node (autoreleased), or none.
  static TKTutorialBuyChicken* create();
  // A new card read from the layout file (autoreleased, not yet added), or none (logged).
  static TKTutorialBuyChicken* getInstance(const std::string& layoutFile, const std::string& title);

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::LabelTTF* getPriceLabel() const { return pricelbl.get(); }

 protected:
  friend class TKTutorialCommonPopUp;
  void fillCard(const std::string& title) override;

 private:
  engine::RefPtr<engine::LabelTTF> desclbl;
  engine::RefPtr<engine::LabelTTF> pricelbl;
  engine::RefPtr<engine::LabelTTF> chickenTitlelbl;
};
