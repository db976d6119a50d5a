// TKQuestManager: what it takes from the server and the actions it is told of.
#include "TKQuestManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

bool TKQuestManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKQuestManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}

void TKQuestManager::performQuestAction(int action, const std::string& itemKey, int amount) {
  KWLog::log("\n LOG: TKQuestManager:: action %d for %s amount %d", action, itemKey.c_str(), amount);
  m_actionCounts[action] += amount;
}

int TKQuestManager::getActionCount(int action) const {
  auto found = m_actionCounts.find(action);
  return found == m_actionCounts.end() ? 0 : found->second;
}
