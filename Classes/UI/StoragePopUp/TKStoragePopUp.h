// TKStoragePopUp: the barn or silo contents popup. Here so far: the popup its callers open
// (getInstance) with what they pass, as the layout reader makes it (create and init); not built
// yet: its layout document, members and behaviour.
#pragma once

#include "TKBasePopUp.h"

class TKStoragePopUp : public TKBasePopUp {
 public:
  // A new popup (autoreleased) of the barn (1) or silo (2), or none.
  static TKStoragePopUp* getInstance(int storageType, bool playTapSound);
  // A new, initialised node (autoreleased), or none.
  static TKStoragePopUp* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  int getStorageType() const { return m_storageType; }
  bool getPlayTapSound() const { return m_playTapSound; }

 private:
  int m_storageType = 0;
  bool m_playTapSound = false;
};
