// TKSpecialOfferManager: what it takes from the server.
#include "TKTimedOfferManager.h"

#include "KWMap.h"

bool TKSpecialOfferManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
