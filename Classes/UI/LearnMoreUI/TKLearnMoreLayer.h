// TKLearnMoreLayer: the charity partner's page in a native web view laid over a popup with a title
// and a close button. Read from "TKLearnMoreLayer.ccbi". On Android the layer leaves the screen
// once the web view reports that it has gone; until then it lets touches through.
#pragma once

#include <string>

#include "Classes/UI/HelpUI/TKWebPagePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"

class TKLearnMoreLayer : public TKWebPagePopUp {
 public:
  TKLearnMoreLayer();
  // The layer read from its document with its web view open, autoreleased; none when the
  // document gives none.
  static TKLearnMoreLayer* getInstance();
  static TKLearnMoreLayer* create();

  // Laid-out members besides the shared ones.
  KW_LAYOUT_MEMBER(engine::LabelTTF, learnMoreTitleLbl_);

 protected:
  // The partner's page; it takes the same part of the screen as the help page.
  std::string pageUrl() const override;
};
