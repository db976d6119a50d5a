// TKTutorialBreadMaker: the tutorial card that explains the empty bread maker, read from its
// layout, with the confirm button of every tutorial card.
#pragma once

#include <string>

#include "TKTutorialCommonPopUp.h"

class TKTutorialBreadMaker : public TKTutorialCommonPopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialBreadMaker* create();
  // A new card read from the layout file (autoreleased, not yet added), or none (logged).
  static TKTutorialBreadMaker* getInstance(const std::string& layoutFile, const std::string& title);

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

 protected:
  friend class TKTutorialCommonPopUp;
  void fillCard(const std::string& title) override;

 private:
  engine::RefPtr<engine::LabelTTF> emptyLabel1;
  engine::RefPtr<engine::LabelTTF> emptyLabel2;
};
