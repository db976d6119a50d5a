// TKTutorialCommonPopUp: creation.
#include "TKTutorialCommonPopUp.h"

TKTutorialCommonPopUp* TKTutorialCommonPopUp::create() { return engine::createAutoreleased<TKTutorialCommonPopUp>(); }

TKTutorialCommonPopUp* TKTutorialCommonPopUp::getInstance(const std::string& layoutFile, const std::string& title) {
  TKTutorialCommonPopUp* card = create();
  if (!card) return nullptr;
  card->m_layoutFile = layoutFile;
  card->m_title = title;
  return card;
}

bool TKTutorialCommonPopUp::init() { return TKBasePopUp::init(); }

void TKTutorialCommonPopUp::removePopUp() { removeFromParentAndCleanup(true); }
