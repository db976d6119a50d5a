// TKDonations: the charity donations popup. Here so far: the popup its callers open (getInstance)
// with what they pass, as the layout reader makes it (create and init); not built yet: its layout
// document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKDonations : public TKBasePopUp {
 public:
  // A new popup (autoreleased), or none.
  static TKDonations* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKDonations* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
