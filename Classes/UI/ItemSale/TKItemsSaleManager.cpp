// TKSpecialItemsSaleManager: what it takes from the server.
#include "TKItemsSaleManager.h"

#include "KWMap.h"

bool TKSpecialItemsSaleManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
