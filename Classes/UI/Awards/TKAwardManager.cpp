// TKAwardManager: what it takes from the server.
#include "TKAwardManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"

bool TKAwardManager::loadAwardsFromServerArray(KWArray* awards, unsigned long lastUpdatedTime) {
  if (!awards) return false;
  m_awards = KWRef<KWArray>::retain(awards);
  m_lastUpdatedTime = lastUpdatedTime;
  return true;
}
