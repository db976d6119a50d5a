// TKMakerOutputManager: the server read, filing finished products and collecting them.
#include "TKMakerOutputManager.h"

#include "Classes/GameState/TKDeltaManager.h"
#include "TKMakerOperationModel.h"
#include "Classes/Common/TKObjectTypes.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

// Files finished products in one array per maker id, all held in a single map. Loaded and newly
// finished products both pass through addOutput, where isNew decides whether the change set hears
// of them. Since deleteOutput takes index 0, appending must follow age, which the sorted load
// provides.
TKMakerOutputManager::TKMakerOutputManager() : m_outputs(KWRef<KWMap>::adopt(new KWMap())) {}

bool TKMakerOutputManager::loadArrayFromServer(KWArray* entries) {
  return TKMakerOperationModel::readSortedRecords(entries, "TKMakerOutputManager", "finished product",
                                                  [this](TKMakerOperationModel* model) { addOutput(model, false); });
}

void TKMakerOutputManager::addOutput(TKMakerOperationModel* model, bool isNew) {
  if (!model) return;
  KWArray* list = getMakerOutputs(model->getMakerId());
  if (!list) {
    KWRef<KWArray> created = KWMakeRef<KWArray>();
    m_outputs->setKeyValue(model->getMakerId(), created.get());
    // The plain pointer stays valid after the local reference ends because the map now holds the
    // array.
    list = created.get();
  }
  list->addValue(model);
  if (isNew) TKDeltaManager::sharedDeltaManager()->addObject(model, kObjectTypeMakerOutput);
}

void TKMakerOutputManager::deleteOutput(const std::string& makerId) {
  KWArray* list = getMakerOutputs(makerId);
  if (!list || list->count() == 0) return;
  // Recorded while the list still holds the product; dropping it first could leave nothing to
  // record.
  TKDeltaManager::sharedDeltaManager()->removeObject(list->getValueAtIndex(0), kObjectTypeMakerOutput);
  // The emptied list stays in the map.
  list->deleteValueAtIndex(0);
}

void TKMakerOutputManager::deleteMakerOutputs(const std::string& makerId) { m_outputs->deleteValueForKey(makerId); }

KWArray* TKMakerOutputManager::getMakerOutputs(const std::string& makerId) const {
  return asKWArray(m_outputs->getValueForKey(makerId));
}
