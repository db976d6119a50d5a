// TKUpgradeStorageConfirm: creation.
#include "TKUpgradeStorageConfirm.h"

TKUpgradeStorageConfirm* TKUpgradeStorageConfirm::create() { return engine::createAutoreleased<TKUpgradeStorageConfirm>(); }

bool TKUpgradeStorageConfirm::init() { return TKBasePopUp::init(); }

void TKUpgradeStorageConfirm::removePopUp() { removeFromParentAndCleanup(true); }
