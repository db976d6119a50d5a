// TKStoragePopUp: creation and removal.
#include "TKStoragePopUp.h"

TKStoragePopUp* TKStoragePopUp::getInstance(int storageType, bool playTapSound) {
  TKStoragePopUp* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_storageType = storageType;
  popUp->m_playTapSound = playTapSound;
  return popUp;
}

TKStoragePopUp* TKStoragePopUp::create() { return engine::createAutoreleased<TKStoragePopUp>(); }

bool TKStoragePopUp::init() { return TKBasePopUp::init(); }

void TKStoragePopUp::removePopUp() { removeFromParentAndCleanup(true); }
