// TKMysteryBoxManager: what it takes from the server.
#include "TKMysteryBoxManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKMysteryBoxManager::loadModelFromServer(KWMap* model) {
  m_model = KWRef<KWMap>::retain(model);
  return true;
}
