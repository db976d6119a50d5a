// TKSpecialOfferManager: what it takes from the server.
#include "TKSpecialOfferManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKSpecialOfferManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
