// TKVideoAdsTicketManager: the ticket record from the server or the default one.
#include "TKVideoAdsTicketManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKVideoAdsTicketManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  m_default = false;
  return true;
}

void TKVideoAdsTicketManager::CreateModel() {
  m_model = KWRef<KWMap>::adopt(new KWMap());
  m_default = true;
}
