// TKStorageController: storage upgrades, capacities and the storage popups' data.
#include "TKStorageController.h"

#include <map>

#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKBarnManager.h"
#include "TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "TKStorageManager.h"
#include "TKStorageType.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUpInfo.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Catalogue/FarmObjects/TKVGStorageProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGUpgradeInfo.h"
#include "platform/engine/Sprite.h"

namespace {

// Upgrades a placed storage building and reads its capacity, contents and pictures. Each question
// starts from the TKUIObject's TKStorage record, and upgrade questions go on to the catalogue
// row's steps. The helpers return null for a missing object, record, row or step, so the public
// methods can chain them and test the result once. Goods are not kept here: fill levels come from
// the barn or silo manager, while upgrade materials are counted and taken through
// TKCentralStorageWrapper.
KWSharedSlot<TKStorageController> sShared;

TKStorage* recordOf(TKUIObject* object) { return object ? dynamic_cast<TKStorage*>(object->getobjectModel()) : nullptr; }

// The step stored under the level, or none.
TKVGUpgradeInfo* stepFor(TKStorage* record, int level) {
  // Steps are keyed by the level as decimal text, so level 4 is looked up under "4". A model of
  // another class casts to null and counts as having no step.
  auto* row = record ? dynamic_cast<TKVGStorageProduct*>(record->getVGObject()) : nullptr;
  KWMap* steps = row ? row->getUpgradeInfo() : nullptr;
  return steps ? dynamic_cast<TKVGUpgradeInfo*>(steps->getValueForKey(std::to_string(level))) : nullptr;
}

struct Material {
  std::string key;
  int count;
};

// The array is taken by reference with exactly three elements, so one of another size does not
// compile. The step is used unchecked, so callers must test it first.
void materialsOf(TKVGUpgradeInfo* step, Material (&materials)[3]) {
  materials[0] = {step->getItem1Key(), step->getItem1Count()};
  materials[1] = {step->getItem2Key(), step->getItem2Count()};
  materials[2] = {step->getItem3Key(), step->getItem3Count()};
}

TKStorageBaseManager* managerFor(int storageType) {
  if (storageType == kGStorageTypeBarn) return TKBarnManager::sharedBarnManager();
  if (storageType == kGStorageTypeSilo) return TKStorageManager::sharedStorageManager();
  return nullptr;
}

}  // namespace

TKStorageController* TKStorageController::sharedTKStorageController() {
  return sShared.get([] { return new TKStorageController(); });
}

void TKStorageController::purgeSharedInstance() { sShared.purge(); }

TKStorageController::~TKStorageController() { sShared.forget(this); }

bool TKStorageController::upgradeStorage(TKUIObject* object) {
  TKStorage* record = recordOf(object);
  if (!record) return false;
  const int level = record->getCurrentLevel();
  // A step is stored under the level it leads to: a building at level 3 needs step 4. Without that
  // step the method ends before anything has changed.
  TKVGUpgradeInfo* step = stepFor(record, level + 1);
  if (!step) return false;
  Material materials[3];
  materialsOf(step, materials);

  // Two materials of one key must both be held: count the need per key first.
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  // If two slots ask for 2 and 3 of the same key, this map holds 5 for it. Checking slot by slot
  // would let a stock of 3 pass both tests and then run short.
  std::map<std::string, int> needed;
  for (const Material& material : materials) needed[material.key] += material.count;
  for (const auto& [key, count] : needed) {
    if (count > storage->getCountForKey(key)) return false;
  }

  // A step that keeps the picture must not use its own level here. Going from 3 to 4 without a
  // picture change, with 3 as the last replaced level, still shows the picture of level 3.
  const std::string image = step->isImageUpdateRequired() ? record->getImageForLevel(step->getUpgradeLevel())
                                                          : record->getImageForLevel(record->getLastImgReplacedLevel());
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  if (engine::Texture2D* texture = TKUtil::textureFromFile(image)) {
    if (engine::Sprite* sprite = object->getImage()) sprite->setTexture(texture);
  }
  record->setUpgradeTimeStart(0);
  record->setCurrentLevel(level + 1);
  record->setCurrentCapacity(step->getUpgradeCapacity());
  if (step->isImageUpdateRequired()) record->setLastImgReplacedLevel(step->getUpgradeLevel());
  // The record is handed over after its level, capacity and picture level are set, so the delta
  // manager receives the new values.
  TKDeltaManager::sharedDeltaManager()->addObject(record, object->getObjectType());
  for (const Material& material : materials) {
    // Slots with a count of 0 are skipped, because the storage managers refuse to take fewer than
    // one unit.
    if (material.count > 0) storage->consumeItemForKey(material.key, material.count, engine::Point(0, 0));
  }
  state->resumePosting();
  return true;
}

std::string TKStorageController::getNextUpgradeStorageImage(TKUIObject* object) {
  TKStorage* record = recordOf(object);
  if (!record) return "";
  TKVGUpgradeInfo* step = stepFor(record, record->getCurrentLevel() + 1);
  if (step && step->isImageUpdateRequired()) return record->getImageForLevel(step->getUpgradeLevel());
  return record->getImageForLevel(record->getLastImgReplacedLevel());
}

std::string TKStorageController::getImageForCurrentLevel(TKUIObject* object) {
  TKStorage* record = recordOf(object);
  return record ? record->getImageForLevel(record->getLastImgReplacedLevel()) : "";
}

int TKStorageController::getCurrentStorageCapacityByType(int storageType, bool fromFarmRecord) {
  // The farm record path needs no placed sprite, so it can answer while the building is not on
  // screen. The other path goes through the sprite to its model.
  if (fromFarmRecord) {
    TKStorageBaseManager* manager = managerFor(storageType);
    KWArray* buildings = manager ? manager->getStorageObjects() : nullptr;
    auto* first = buildings && buildings->count() > 0 ? dynamic_cast<TKStorage*>(buildings->getValueAtIndex(0)) : nullptr;
    return first ? first->getCurrentCapacity() : 0;
  }
  TKStorage* record = recordOf(getStorageUIObject(storageType));
  return record ? record->getCurrentCapacity() : 0;
}

int TKStorageController::getConsumedStorageCapacity(TKUIObject* object) {
  TKStorage* record = recordOf(object);
  if (!record) return 0;
  const int type = object->getObjectType();
  if (type == kObjectTypeBarn) return TKBarnManager::sharedBarnManager()->getConsumedSlotsCount(record->getClientId());
  if (type == kObjectTypeSilo) {
    return TKStorageManager::sharedStorageManager()->getConsumedSlotsCount(record->getClientId());
  }
  return 0;
}

TKUIObject* TKStorageController::getStorageUIObject(int storageType) {
  TKStorageBaseManager* manager = managerFor(storageType);
  return manager ? manager->getUIObject() : nullptr;
}

void TKStorageController::populateStorageInfo(TKStoragePopUpInfo* info, TKUIObject* object, bool /*ignored*/) {
  TKStorage* record = recordOf(object);
  if (!info || !record) return;
  const int level = record->getCurrentLevel();
  TKVGUpgradeInfo* step = stepFor(record, level + 1);
  // The flag is set before falling back to the current level's step, so it tells the popup whether
  // an upgrade remains. If neither step exists, this flag is the one value written.
  info->setNextLevelExist(step != nullptr);
  if (!step) step = stepFor(record, level);
  if (!step) return;
  Material materials[3];
  materialsOf(step, materials);
  KWRef<KWMap> items = KWRef<KWMap>::adopt(new KWMap());
  for (const Material& material : materials) items->setKeyValue(material.key, KWMakeRef<KWInt>(material.count).get());
  info->setUpgradeItemsMap(items.get());
  info->setUpgradedCap(step->getUpgradeCapacity());
  info->setStorageCap(record->getCurrentCapacity());
  info->setUsedCap(getConsumedStorageCapacity(object));
}
