// TKMakerOperationManager: what it takes from the server.
#include "TKMakerOperationManager.h"

#include "KWArray.h"
#include "KWClassId.h"
#include "KWLog.h"
#include "KWMap.h"
#include "TKMakerOperationModel.h"

bool TKMakerOperationManager::loadArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKMakerOperationManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}

void TKMakerOperationManager::addSlotOperation(TKMakerOperationModel* record, bool) {
  if (!record) return;
  KWArray* list = getMakerOperations(record->getMakerId());
  if (!list) {
    list = new KWArray();
    m_byMaker->setKeyValue(record->getMakerId(), list);
    list->release();
  }
  list->addValue(record);
}

KWArray* TKMakerOperationManager::getMakerOperations(const std::string& makerId) const {
  return dynamic_cast<KWArray*>(m_byMaker->getValueForKey(makerId));
}

void TKMakerOperationManager::deleteOperation(const std::string& makerId) {
  KWArray* list = getMakerOperations(makerId);
  if (list && list->count() > 0) list->deleteValueAtIndex(0);
}

void TKMakerOperationManager::deleteMakerOperations(const std::string& makerId) { m_byMaker->deleteValueForKey(makerId); }
