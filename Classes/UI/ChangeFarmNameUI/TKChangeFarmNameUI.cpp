// TKChangeFarmNameUI: creation.
#include "TKChangeFarmNameUI.h"

TKChangeFarmNameUI* TKChangeFarmNameUI::getInstance() { return create(); }

TKChangeFarmNameUI* TKChangeFarmNameUI::create() { return engine::createAutoreleased<TKChangeFarmNameUI>(); }

bool TKChangeFarmNameUI::init() { return TKBasePopUp::init(); }

void TKChangeFarmNameUI::removePopUp() { removeFromParentAndCleanup(true); }
