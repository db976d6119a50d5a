// TKFarmStatsPopup: creation and removal.
#include "TKFarmStatsPopup.h"

TKFarmStatsPopup* TKFarmStatsPopup::getInstance(bool likeMarkShown) {
  TKFarmStatsPopup* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_likeMarkShown = likeMarkShown;
  return popUp;
}

TKFarmStatsPopup* TKFarmStatsPopup::create() { return engine::createAutoreleased<TKFarmStatsPopup>(); }

bool TKFarmStatsPopup::init() { return TKBasePopUp::init(); }

void TKFarmStatsPopup::removePopUp() { removeFromParentAndCleanup(true); }
