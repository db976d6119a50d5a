// TKStorageBaseManager: filling and emptying a storage.
#include "TKStorageBaseManager.h"

#include "KWArray.h"
#include "KWClassId.h"
#include "KWLog.h"

TKStorageBaseManager::TKStorageBaseManager() : m_items(KWRef<KWArray>::adopt(new KWArray())) {}

void TKStorageBaseManager::emptyStorage() { m_items = KWRef<KWArray>::adopt(new KWArray()); }

bool TKStorageBaseManager::loadFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKStorageBaseManager:: stored item %d cannot be read", i);
      return false;
    }
    m_items->addValue(entry);
  }
  return true;
}

int TKStorageBaseManager::getStoredCount() const { return m_items->count(); }
