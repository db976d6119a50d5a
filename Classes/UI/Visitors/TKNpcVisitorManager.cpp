// TKNpcVisitorManager: what it takes from the server.
#include "TKNpcVisitorManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

bool TKNpcVisitorManager::loadArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKNpcVisitorManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}
