// TKStorageController: raises the barn or the silo one level against the materials its
// catalogue row names for the next step, answers capacity questions and fills the storage
// popups' data. Keeps no state; a shared instance made on first use.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"

class TKStoragePopUpInfo;
class TKUIObject;
class TKVGUpgradeInfo;

class TKStorageController : public KWObject {
 public:
  static TKStorageController* sharedTKStorageController();
  static void purgeSharedInstance();

  // True when the building rose one level: every material of the next step is held (counted
  // per key over the whole step) before any is taken. False and no change without a next step
  // or with too few materials.
  bool upgradeStorage(TKUIObject* object);
  // The picture after the next upgrade: the next step's picture level when the step changes
  // the picture, else the current one; "" for none.
  std::string getNextUpgradeStorageImage(TKUIObject* object);
  // The picture of the last image replaced level; "" for none.
  std::string getImageForCurrentLevel(TKUIObject* object);
  // fromFarmRecord: the first barn (1) or silo (2) record of the own farm; otherwise the placed
  // building's; 0 when there is none.
  int getCurrentStorageCapacityByType(int storageType, bool fromFarmRecord);
  // The units filed under the building's client id; 0 for other objects.
  int getConsumedStorageCapacity(TKUIObject* object);
  // The placed barn (1) or silo (2), or none.
  TKUIObject* getStorageUIObject(int storageType);
  // The step to the next level (next level flag true) or, at the highest level, the current
  // level's step (flag false): its materials, its capacity, the current and the used capacity.
  void populateStorageInfo(TKStoragePopUpInfo* info, TKUIObject* object, bool ignored);

 private:
  friend class KWSharedSlot<TKStorageController>;
  TKStorageController() = default;
  ~TKStorageController() override;
};
