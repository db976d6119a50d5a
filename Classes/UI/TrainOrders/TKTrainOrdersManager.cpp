// TKTrainOrdersManager: what it takes from the server.
#include "TKTrainOrdersManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

bool TKTrainOrdersManager::populateTrainModel(KWMap* train) {
  m_train = KWRef<KWMap>::retain(train);
  return true;
}
