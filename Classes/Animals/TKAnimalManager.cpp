// TKAnimalManager: what it takes from the server.
#include "TKAnimalManager.h"

#include "KWArray.h"
#include "KWClassId.h"
#include "KWLog.h"

bool TKAnimalManager::loadAnimalsArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKAnimalManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}
