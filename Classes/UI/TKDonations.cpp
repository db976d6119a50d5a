// TKDonations: creation and removal.
#include "TKDonations.h"

TKDonations* TKDonations::getInstance() {
  TKDonations* popUp = create();
  return popUp;
}

TKDonations* TKDonations::create() { return engine::createAutoreleased<TKDonations>(); }

bool TKDonations::init() { return TKBasePopUp::init(); }

void TKDonations::removePopUp() { removeFromParentAndCleanup(true); }
