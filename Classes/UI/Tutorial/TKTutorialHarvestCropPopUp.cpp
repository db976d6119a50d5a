// TKTutorialHarvestCropPopUp: creation.
#include "TKTutorialHarvestCropPopUp.h"

TKTutorialHarvestCropPopUp* TKTutorialHarvestCropPopUp::create() { return engine::createAutoreleased<TKTutorialHarvestCropPopUp>(); }

TKTutorialHarvestCropPopUp* TKTutorialHarvestCropPopUp::getInstance(const std::string& title) {
  TKTutorialHarvestCropPopUp* card = create();
  if (card) card->m_title = title;
  return card;
}

bool TKTutorialHarvestCropPopUp::init() { return TKBasePopUp::init(); }

void TKTutorialHarvestCropPopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKTutorialHarvestCropPopUp::completedAnimationSequenceNamed(const char*) {}
