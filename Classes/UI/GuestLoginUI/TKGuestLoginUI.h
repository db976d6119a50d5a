// TKGuestLoginUI: the guest account-creation popup. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour, and what it undoes
// when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKGuestLoginUI : public TKBasePopUp {
 public:
  // A new popup (autoreleased) for the caller to show, or none.
  static TKGuestLoginUI* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKGuestLoginUI* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
