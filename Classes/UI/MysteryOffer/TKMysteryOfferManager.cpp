// TKMysteryOfferManager: what it takes from the server.
#include "TKMysteryOfferManager.h"

#include "KWMap.h"

bool TKMysteryOfferManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
