// TKFarm: the registry of the object models placed on one farm, by kind: plow patches, makers,
// decorations, pens, barn and silo, trees, obstacles, roadside shops, featured items and
// expansions; with the counts the features and analytics ask for, the planted-crop counts and the
// nearest growing crop. Owned by the farm manager. Engine thread only.
//
// Containers retain what they hold. A container that does not exist (never made, or released by
// resetForm) answers null from its getter and is made again by the next add of its kind. Maps of
// lists file models under their item key; their walks go through the keys in ascending byte
// order and through each list in the order of adding.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/TKObjectTypes.h"

class TKObject;

class TKFarm : public KWObject {
 public:
  TKFarm();
  ~TKFarm() override;

  // Files the model under its kind; kinds without a container are ignored. A barn or silo
  // replaces the one held (the neighbour's lists while a neighbour's farm is visited).
  void addObject(TKObject* model, tk_kObjectType type);
  // Takes the model, found by client id, out of the container of its kind; nothing when it is not
  // there.
  void removeObject(TKObject* model, tk_kObjectType type);
  // Drops the expansion's item key with every model filed under it.
  void removeExpansionObject(TKObject* model);
  // Releases every container but the own barn and silo lists.
  void resetForm();

  // Held lists (not retained for the caller); null when absent.
  KWArray* getPatches() const { return m_patches.get(); }
  KWArray* getObstacles() const { return m_obstacles.get(); }
  KWArray* getDecorations() const { return m_decorations.get(); }
  KWArray* getFeaturedItems() const { return m_featuredItems.get(); }
  KWArray* getroadsideShops() const { return m_roadsideShops.get(); }
  KWArray* getBarns() const { return m_barns.get(); }
  KWArray* getSilos() const { return m_silos.get(); }
  KWArray* getNeighborBarns() const { return m_neighbourBarns.get(); }
  KWArray* getNeighborSilos() const { return m_neighbourSilos.get(); }

  // New lists (the caller releases them) of every model of a map, in key order; null when the
  // map is absent.
  KWArray* getHabitatsR();
  KWArray* getTreesR();
  KWArray* getMakersR();
  KWArray* getExpanionR();
  // New lists of count maps, one per item key: "<kind>_id" the key, "<kind>_num" its models.
  KWArray* getMakersJsonR();
  KWArray* getTreesJsonR();
  KWArray* getHabitatsJsonR();
  // New lists of the log map of each model; empty when the list is absent or empty.
  KWArray* getBarnsJsonR();
  KWArray* getSilosJsonR();

  // For pens (4), trees (8) and makers (2): the models under the key; 100 for any other type.
  int getStoreItemCount(const std::string& itemKey, tk_kObjectType type);
  int getPatchesCount();
  // Obstacles whose catalogue row names them rock (1) or cactus (2).
  int getRocksCount();
  int getCactiCount();
  // Trees in the withered state.
  int getDeadTreesCount();

  // The count of the crop goes up or down by delta (a missing count is 0; not bounded).
  void updateseedCountForCrop(const std::string& cropKey, int delta);
  bool isCropInSeeding(const std::string& cropKey);

  // The cell of the planted, still growing patch nearest to `from` (the larger of the x and y
  // distances), other than one standing on `from`; (-1, -1) when there is none. Of several at the
  // smallest distance, the one added last wins. The rest stay in the growing-crops list until the
  // next call or resetGrowingCropsArray.
  GridPoint getNearestGrowingCropModelPoint(GridPoint from);
  void resetGrowingCropsArray();

 private:
  void addObjectInMap(KWMap* map, TKObject* model);
  // Whether a model with the client id was taken out; the key goes when its list empties.
  bool removeObjectFromMap(KWMap* map, TKObject* model);
  // The index of the first model with the client id, or -1.
  int getIndexForValue(KWArray* list, TKObject* model);
  bool removeObjectFromList(KWArray* list, TKObject* model);
  void updateAndSortCropsArray(GridPoint from);
  void sortGrowingCropArray();

  KWArray* getObjectsFromMap(KWMap* map);
  KWArray* getObjectsJsonFromMap(KWMap* map);
  KWArray* getObjectsJsonFromArrayR(KWArray* list);
  int getStoreItemCountFromMap(KWMap* map, const std::string& itemKey);
  int countObstaclesOfType(int obstacleType);
  // The field of the list or map of lists that holds a kind, or null when none does. Barns and
  // silos go to the neighbour's lists while a neighbour's farm is visited.
  KWRef<KWArray>* listFor(tk_kObjectType type);
  KWRef<KWMap>* mapFor(tk_kObjectType type);

  KWRef<KWMap> m_seededCropCounts;
  KWRef<KWArray> m_growingCrops;
  KWRef<KWMap> m_habitats;
  KWRef<KWMap> m_trees;
  KWRef<KWMap> m_makers;
  KWRef<KWMap> m_expansions;
  KWRef<KWArray> m_patches;
  KWRef<KWArray> m_obstacles;
  KWRef<KWArray> m_decorations;
  KWRef<KWArray> m_featuredItems;
  KWRef<KWArray> m_roadsideShops;
  KWRef<KWArray> m_barns;
  KWRef<KWArray> m_silos;
  KWRef<KWArray> m_neighbourBarns;
  KWRef<KWArray> m_neighbourSilos;
};
