// TKSkipTutorialConfirmPopUp: creation and removal.
#include "TKSkipTutorialConfirmPopUp.h"

TKSkipTutorialConfirmPopUp* TKSkipTutorialConfirmPopUp::getInstance(const std::string& message) {
  TKSkipTutorialConfirmPopUp* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_message = message;
  return popUp;
}

TKSkipTutorialConfirmPopUp* TKSkipTutorialConfirmPopUp::create() { return engine::createAutoreleased<TKSkipTutorialConfirmPopUp>(); }

bool TKSkipTutorialConfirmPopUp::init() { return TKBasePopUp::init(); }

void TKSkipTutorialConfirmPopUp::removePopUp() { removeFromParentAndCleanup(true); }
