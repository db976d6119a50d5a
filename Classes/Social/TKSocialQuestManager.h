// TKSocialQuestManager: remembers which watched achievements were in progress when the player
// left the own farm, and after the return home shows the banner of each one completed meanwhile,
// one banner at a time. One per game state.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKSocialQuestManager : public engine::Ref {
 public:
  TKSocialQuestManager();
  ~TKSocialQuestManager() override;

  // A new snapshot of the watched achievements in progress (also those not started yet that
  // the catalogue knows); called before a visit leaves the own farm.
  void initializeMapBeforeNeighbourVisit();
  // The 1 s tick: at most one banner; unschedules itself once the snapshot is empty.
  void checkAndShowAcheivementNotification(float dt);

  KWArray* getWatchedQuests() const { return m_watchedQuests.get(); }
  // Null until the first visit.
  KWMap* getSnapshot() const { return m_snapshot.get(); }

 private:
  KWRef<KWArray> m_watchedQuests;
  KWRef<KWMap> m_snapshot;
};
