// TKTrainCastConfirmPopUp: creation.
#include "TKTrainCastConfirmPopUp.h"

TKTrainCastConfirmPopUp* TKTrainCastConfirmPopUp::create() { return engine::createAutoreleased<TKTrainCastConfirmPopUp>(); }

bool TKTrainCastConfirmPopUp::init() { return TKBasePopUp::init(); }

void TKTrainCastConfirmPopUp::removePopUp() { removeFromParentAndCleanup(true); }
