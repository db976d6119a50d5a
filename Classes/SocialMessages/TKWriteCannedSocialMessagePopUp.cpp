// TKWriteCannedSocialMessagePopUp: creation.
#include "TKWriteCannedSocialMessagePopUp.h"

TKWriteCannedSocialMessagePopUp* TKWriteCannedSocialMessagePopUp::create() { return engine::createAutoreleased<TKWriteCannedSocialMessagePopUp>(); }

bool TKWriteCannedSocialMessagePopUp::init() { return TKBasePopUp::init(); }

void TKWriteCannedSocialMessagePopUp::removePopUp() { removeFromParentAndCleanup(true); }
