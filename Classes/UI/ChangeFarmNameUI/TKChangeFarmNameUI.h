// TKChangeFarmNameUI: the farm-name change popup. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour, and what it undoes
// when removed.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKChangeFarmNameUI : public TKBasePopUp {
 public:
  // A new popup (autoreleased) for the caller to show, or none.
  static TKChangeFarmNameUI* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKChangeFarmNameUI* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
};
