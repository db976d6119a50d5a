// TKMysteryOfferManager: what it takes from the server.
#include "TKMysteryOfferManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKMysteryOfferManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
