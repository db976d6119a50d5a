// TKStorageFullPopUpLayer: the storage-full popup. Here so far: the popup its callers open
// (getInstance) with what they pass, as the layout reader makes it (create and init); not built
// yet: its layout document, members and behaviour.
#pragma once

#include "TKBasePopUp.h"

class TKStorageFullPopUpLayer : public TKBasePopUp {
 public:
  // A new popup (autoreleased) for the barn (1) or silo (2), or none.
  static TKStorageFullPopUpLayer* getInstance(int storageType);
  // A new, initialised node (autoreleased), or none.
  static TKStorageFullPopUpLayer* create();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  int getStorageType() const { return m_storageType; }

 private:
  int m_storageType = 0;
};
