// TKHelpLayer: the help popup: the configured help page in a native web view laid over the
// popup. Read from "TKHelpLayer.ccbi". On Android the layer leaves the screen once the web view
// reports that it has gone; until then it lets touches through.
#pragma once

#include <string>

#include "TKWebPagePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"

class TKHelpLayer : public TKWebPagePopUp {
 public:
  TKHelpLayer();
  // The popup read from its document with its web view open, autoreleased; none when the
  // document gives none.
  static TKHelpLayer* getInstance();
  static TKHelpLayer* create();

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::LabelTTF, helpTitleLbl_);

 protected:
  // The help page in the player's language.
  std::string pageUrl() const override;
};
