// TKSettingLayer: creation and removal.
#include "TKSettingLayer.h"

TKSettingLayer* TKSettingLayer::getInstance() {
  TKSettingLayer* popUp = create();
  return popUp;
}

TKSettingLayer* TKSettingLayer::create() { return engine::createAutoreleased<TKSettingLayer>(); }

bool TKSettingLayer::init() { return TKBasePopUp::init(); }

void TKSettingLayer::removePopUp() { removeFromParentAndCleanup(true); }
