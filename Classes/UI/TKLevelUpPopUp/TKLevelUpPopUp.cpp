// TKLevelUpPopUp: creation and removal.
#include "TKLevelUpPopUp.h"

TKLevelUpPopUp* TKLevelUpPopUp::getInstance(int level, int previousLevel) {
  TKLevelUpPopUp* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_level = level;
  popUp->m_previousLevel = previousLevel;
  return popUp;
}

TKLevelUpPopUp* TKLevelUpPopUp::create() { return engine::createAutoreleased<TKLevelUpPopUp>(); }

bool TKLevelUpPopUp::init() { return TKBasePopUp::init(); }

void TKLevelUpPopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKLevelUpPopUp::completedAnimationSequenceNamed(const char*) {}
