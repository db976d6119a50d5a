// TKStorageUpgradePopUp: creation.
#include "TKStorageUpgradePopUp.h"

TKStorageUpgradePopUp* TKStorageUpgradePopUp::create() { return engine::createAutoreleased<TKStorageUpgradePopUp>(); }

bool TKStorageUpgradePopUp::init() { return TKBasePopUp::init(); }

void TKStorageUpgradePopUp::removePopUp() { removeFromParentAndCleanup(true); }
