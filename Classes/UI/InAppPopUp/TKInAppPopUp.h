// TKInAppPopUp: the coins and gems shop popup. Here so far: the popup its callers open
// (getInstance) with what they pass, as the layout reader makes it (create and init); not built
// yet: its layout document, members and behaviour.
#pragma once

#include "TKBasePopUp.h"

class TKInAppPopUp : public TKBasePopUp {
 public:
  // A new popup (autoreleased) on the gems (1) or coins (2) tab, or none.
  static TKInAppPopUp* getInstance(int tab);
  // A new, initialised node (autoreleased), or none.
  static TKInAppPopUp* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  int getTab() const { return m_tab; }

 private:
  int m_tab = 0;
};
