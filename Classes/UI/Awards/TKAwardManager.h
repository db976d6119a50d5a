// TKAwardManager: the awards the server grants the player; one per game state.
// Not built yet: award models (the list is kept as read), keeping only the awards updated since
// the given time, and the awards popup.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKAwardManager : public engine::Ref {
 public:
  TKAwardManager() = default;

  // Takes the awards updated at or after the time; false for a null array.
  bool loadAwardsFromServerArray(KWArray* awards, unsigned long lastUpdatedTime);

  KWArray* getServerAwards() const { return m_awards.get(); }
  unsigned long getLastUpdatedTime() const { return m_lastUpdatedTime; }

 private:
  KWRef<KWArray> m_awards;
  unsigned long m_lastUpdatedTime = 0;
};
