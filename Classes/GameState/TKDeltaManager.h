// TKDeltaManager: collects the changes of the player's records between two game-state posts, in
// three pending maps (put, grid, delete) keyed by section, merges several changes of one record,
// and builds the post body from them.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKClientIdIndex.h"


class TKDeltaManager : public KWObject {
 public:
  static TKDeltaManager* sharedDeltaManager();
  static void purgeSharedInstance();

  // Records a change of the model under the section of its type.
  void addObject(KWObject* object, int type);
  // Records the model's removal.
  void removeObject(KWObject* object, int type);
  // Takes the model's change map and files it by its type's row; null, a type without a row or
  // a model not of the type's class records nothing.
  void updateObject(KWObject* object, int type, bool remove);

  // "vouchers_ts" in the put map, replacing an earlier value.
  void updateVouchersTimeStamp(int64_t time);
  // Drops the first put entry of the section with that client id; the section goes when empty.
  void deleteArrayObjectFromPutData(const std::string& section, const std::string& clientId);

  // Drops every pending change; a body taken earlier keeps the old maps.
  void resetDelta();
  // Files the changes of a body that was taken but never reached the server back into the
  // pending maps, so the next body carries them. What was recorded since wins: a record changed
  // or removed since keeps its newer entry.
  void restoreUnsentBody(KWMap* body);
  // Some section is pending, or the user record or per-user state is marked changed.
  bool isDeltaAvailable() const;

  // The post body (the caller releases it); moves the pending user and per-user-state changes
  // into the put map. getCurrentDelta is the same without the diagnostic line.
  KWMap* getGameStateDeltaR();
  KWMap* getCurrentDelta();

  // The pending maps themselves (lent).
  KWMap* getPutMap() const { return m_putMap.get(); }
  KWMap* getGridMap() const { return m_gridMap.get(); }
  KWMap* getDeleteDelatMap() const { return m_deleteMap.get(); }

 private:
  TKDeltaManager();
  ~TKDeltaManager() override;

  KWMap* buildDeltaR(bool logged);
  // Drops the section from the map when the rule says so and its array is empty.
  void dropWhenEmpty(KWMap* map, const char* name, KWArray* array, bool drop);

  KWRef<KWMap> m_putMap;
  KWRef<KWMap> m_gridMap;
  KWRef<KWMap> m_deleteMap;
  // The section arrays of the three maps by client id.
  TKClientIdIndex m_index;
};
