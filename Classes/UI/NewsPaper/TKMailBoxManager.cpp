// TKMailBoxManager: the recorded advert prunes.
#include "TKMailBoxManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

void TKMailBoxManager::removeInvalidUsersFromNewspaper(const std::string& userId, KWArray* metaIds) {
  PruneCall call{userId, {}};
  for (int i = 0; metaIds && i < metaIds->count(); ++i) {
    if (auto* key = dynamic_cast<KWString*>(metaIds->getValueAtIndex(i))) call.metaIds.push_back(key->getValue());
  }
  m_pruneCalls.push_back(call);
}

void TKMailBoxManager::markItemAsSold(const std::string& userId, const std::string& metaId) {
  m_soldCalls.push_back({userId, {metaId}});
}
