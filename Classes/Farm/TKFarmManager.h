// TKFarmManager: owns the farm in use and fills it from the game state's "grid_objs" sections,
// one model per placed object in a fixed order, adding the gift shop and notice board every farm
// must have. It answers what features ask of the farm: the maker of an item, the pen of an animal
// kind, the patches in a state, the featured item of a type. One per game state.
#pragma once

#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"

class KWMap;
class TKFarm;
class TKObject;
class TKUIObject;

class TKFarmManager : public KWObject {
 public:
  TKFarmManager();
  ~TKFarmManager() override;

  // Makes the farm under the current id ("1") current, creating an empty one when there is none.
  void setCurrentFarm();
  // Null before the first load.
  TKFarm* getCurrentFarm() const { return m_currentFarm; }

  // Builds a new farm from the sections; it replaces the current farm only when every entry
  // reads, so a failed load leaves the previous farm as it was. False for a null map or at the
  // first entry that does not read.
  bool loadGridObjectsFromServer(KWMap* gridObjects);

  void addObject(TKObject* model, tk_kObjectType type);
  void removeObject(TKObject* model, tk_kObjectType type);
  // Clears both grids (taking every sprite off the farm layer) and the delivery truck's node;
  // the models go too while a neighbour's farm is shown.
  void removeAllFarmObjects();

  // Sprites found by the occupancy grid at a model's cell; null when none matches.
  TKUIObject* getMakerForKey(const std::string& itemKey);
  TKUIObject* getHabitantForAnimalType(int animalType);
  TKUIObject* getFeatureItemForObjectType(tk_kObjectType type);
  // A new array (the caller releases it) of patch sprites: -1 every patch, 2 the planted ones
  // that are fully grown, any other state the patches in it.
  engine::Array* getPlowPatchesByStateR(int state);
  bool isCropSeededOnPatch(const std::string& itemKey);
  // At least 10 patches are not empty.
  bool canShowCropNotification();

 private:
  KWRef<KWMap> m_farms;
  int m_farmId = 1;
  TKFarm* m_currentFarm = nullptr;  // one of m_farms, which holds it
};
