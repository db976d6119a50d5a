// TKTutorialBuyChicken: the tutorial card of the first chicken, read from its layout: a shop-style
// card with the chicken's name, description and a fixed price, and the confirm button of every
// tutorial card. It buys nothing itself.
#pragma once

#include <string>

#include "TKTutorialCommonPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"

class TKTutorialBuyChicken : public TKTutorialCommonPopUp {
 public:
  // The tutorial's chicken costs this, whatever the catalogue says.
  static constexpr const char* kPrice = "10";

  // A new, initialised node (autoreleased), or none.
  static TKTutorialBuyChicken* create();
  // A new card read from the layout file (autoreleased, not yet added), or none (logged).
  static TKTutorialBuyChicken* getInstance(const std::string& layoutFile, const std::string& title);

  engine::LabelTTF* getPriceLabel() const { return pricelbl.get(); }

 protected:
  friend class TKTutorialCommonPopUp;
  void fillCard(const std::string& title) override;

 private:
  KW_LAYOUT_MEMBER(engine::LabelTTF, desclbl);
  KW_LAYOUT_MEMBER(engine::LabelTTF, pricelbl);
  KW_LAYOUT_MEMBER(engine::LabelTTF, chickenTitlelbl);
};
