// TKMakerOutputManager: what it takes from the server.
#include "TKMakerOutputManager.h"

#include "KWArray.h"
#include "KWClassId.h"
#include "KWLog.h"
#include "KWMap.h"
#include "TKMakerOperationModel.h"

bool TKMakerOutputManager::loadArrayFromServer(KWArray* entries) {
  if (!entries) return false;
  for (int i = 0; i < entries->count(); ++i) {
    KWObject* entry = entries->getValueAtIndex(i);
    if (!entry || entry->getCID() != kKWClassIdMap) {
      KWLog::log("\n LOG: TKMakerOutputManager:: entry %d cannot be read", i);
      return false;
    }
  }
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}

void TKMakerOutputManager::addOutput(TKMakerOperationModel* record, bool) {
  if (!record) return;
  KWArray* list = getMakerOutputs(record->getMakerId());
  if (!list) {
    list = new KWArray();
    m_byMaker->setKeyValue(record->getMakerId(), list);
    list->release();
  }
  list->addValue(record);
}

KWArray* TKMakerOutputManager::getMakerOutputs(const std::string& makerId) const {
  return dynamic_cast<KWArray*>(m_byMaker->getValueForKey(makerId));
}

void TKMakerOutputManager::deleteOutput(const std::string& makerId) {
  KWArray* list = getMakerOutputs(makerId);
  if (list && list->count() > 0) list->deleteValueAtIndex(0);
}

void TKMakerOutputManager::deleteMakerOutputs(const std::string& makerId) { m_byMaker->deleteValueForKey(makerId); }
