// TKDeltaManager: collects the changes of the player's records between two game-state posts, in
// three pending maps (put, grid, delete) keyed by section. Here so far: the sections of the placed
// farm objects (patches, makers, decorations, habitats, animals, barn, silo, trees, obstacles,
// roadside stall, featured items, locked land, gift boxes, mole mine), the barn and silo goods and
// the inventory entries, with their merge rules and the own-farm gate; the other record types,
// the post body and "vouchers_ts" are not built yet.
#pragma once

#include "KWObject.h"

class KWMap;

class TKDeltaManager : public KWObject {
 public:
  static TKDeltaManager* sharedDeltaManager();
  static void purgeSharedInstance();

  // Records a change of the model under the section of its type.
  void addObject(KWObject* object, int type);
  // Records the model's removal.
  void removeObject(KWObject* object, int type);
  void updateObject(KWObject* object, int type, bool remove);

  // Drops every pending change.
  void resetDelta();
  // Some section is pending in one of the three maps.
  bool isDeltaAvailable() const;

  // The pending maps themselves (lent).
  KWMap* getPutMap() const { return m_putMap; }
  KWMap* getGridMap() const { return m_gridMap; }
  KWMap* getDeleteDelatMap() const { return m_deleteMap; }

 private:
  TKDeltaManager();
  ~TKDeltaManager() override;

  KWMap* m_putMap = nullptr;
  KWMap* m_gridMap = nullptr;
  KWMap* m_deleteMap = nullptr;
};
