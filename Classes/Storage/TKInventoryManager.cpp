// TKInventoryManager: what it takes from the server.
#include "TKInventoryManager.h"

#include "KWArray.h"
#include "KWClassId.h"
#include "KWLog.h"

bool TKInventoryManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKInventoryManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}
