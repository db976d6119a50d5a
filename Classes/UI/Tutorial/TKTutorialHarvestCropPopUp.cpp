// TKTutorialHarvestCropPopUp: creation.
#include "TKTutorialHarvestCropPopUp.h"

TKTutorialHarvestCropPopUp* TKTutorialHarvestCropPopUp::create() { return engine::createAutoreleased<TKTutorialHarvestCropPopUp>(); }

bool TKTutorialHarvestCropPopUp::init() { return TKBasePopUp::init(); }

void TKTutorialHarvestCropPopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKTutorialHarvestCropPopUp::completedAnimationSequenceNamed(const char*) {}
