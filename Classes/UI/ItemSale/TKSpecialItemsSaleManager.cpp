// TKSpecialItemsSaleManager: what it takes from the server.
#include "TKSpecialItemsSaleManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKSpecialItemsSaleManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
