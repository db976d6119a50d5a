// TKTrainOrdersPopUp: creation.
#include "TKTrainOrdersPopUp.h"

TKTrainOrdersPopUp* TKTrainOrdersPopUp::create() { return engine::createAutoreleased<TKTrainOrdersPopUp>(); }

bool TKTrainOrdersPopUp::init() { return TKBasePopUp::init(); }

void TKTrainOrdersPopUp::removePopUp() { removeFromParentAndCleanup(true); }

void TKTrainOrdersPopUp::completedAnimationSequenceNamed(const char*) {}
