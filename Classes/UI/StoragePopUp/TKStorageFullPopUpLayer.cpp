// TKStorageFullPopUpLayer: creation and removal.
#include "TKStorageFullPopUpLayer.h"

TKStorageFullPopUpLayer* TKStorageFullPopUpLayer::getInstance(int storageType) {
  TKStorageFullPopUpLayer* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_storageType = storageType;
  return popUp;
}

TKStorageFullPopUpLayer* TKStorageFullPopUpLayer::create() { return engine::createAutoreleased<TKStorageFullPopUpLayer>(); }

bool TKStorageFullPopUpLayer::init() { return TKBasePopUp::init(); }

void TKStorageFullPopUpLayer::removePopUp() { removeFromParentAndCleanup(true); }
