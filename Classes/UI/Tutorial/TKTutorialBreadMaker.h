// TKTutorialBreadMaker: the tutorial card that explains the empty bread maker, read from its
// layout, with the confirm button of every tutorial card.
#pragma once

#include <string>

#include "TKTutorialCommonPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"

class TKTutorialBreadMaker : public TKTutorialCommonPopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialBreadMaker* create();
  // A new card read from the layout file (autoreleased, not yet added), or none (logged).
  static TKTutorialBreadMaker* getInstance(const std::string& layoutFile, const std::string& title);

 protected:
  friend class TKTutorialCommonPopUp;
  void fillCard(const std::string& title) override;

 private:
  KW_LAYOUT_MEMBER(engine::LabelTTF, emptyLabel1);
  KW_LAYOUT_MEMBER(engine::LabelTTF, emptyLabel2);
};
