// TKSpecialOfferPopUp: the special offer popup. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour, and what it undoes
// when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKSpecialOfferPopUp : public TKBasePopUp {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKSpecialOfferPopUp* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
