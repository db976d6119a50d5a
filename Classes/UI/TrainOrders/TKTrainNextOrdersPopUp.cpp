// TKTrainNextOrdersPopUp: creation.
#include "TKTrainNextOrdersPopUp.h"

TKTrainNextOrdersPopUp* TKTrainNextOrdersPopUp::create() { return engine::createAutoreleased<TKTrainNextOrdersPopUp>(); }

bool TKTrainNextOrdersPopUp::init() { return TKBasePopUp::init(); }

void TKTrainNextOrdersPopUp::removePopUp() { removeFromParentAndCleanup(true); }
