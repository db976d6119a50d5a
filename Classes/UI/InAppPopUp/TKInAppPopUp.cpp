// TKInAppPopUp: creation and removal.
#include "TKInAppPopUp.h"

TKInAppPopUp* TKInAppPopUp::getInstance(int tab) {
  TKInAppPopUp* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_tab = tab;
  return popUp;
}

TKInAppPopUp* TKInAppPopUp::create() { return engine::createAutoreleased<TKInAppPopUp>(); }

bool TKInAppPopUp::init() { return TKBasePopUp::init(); }

void TKInAppPopUp::removePopUp() { removeFromParentAndCleanup(true); }
