// TKReadSocialMessagePopUp: creation.
#include "TKReadSocialMessagePopUp.h"

TKReadSocialMessagePopUp* TKReadSocialMessagePopUp::create() { return engine::createAutoreleased<TKReadSocialMessagePopUp>(); }

bool TKReadSocialMessagePopUp::init() { return TKBasePopUp::init(); }

void TKReadSocialMessagePopUp::removePopUp() { removeFromParentAndCleanup(true); }
