// TKMysteryBoxManager: the mystery box on the farm; one per game state.
// Not built yet: the box model (the map is kept as read), its configuration and its taps.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKMysteryBoxManager : public engine::Ref {
 public:
  TKMysteryBoxManager() = default;

  // Takes the server's record; true.
  bool loadModelFromServer(KWMap* model);
  // The record last taken (lent), or null.
  KWMap* getServerModel() const { return m_model.get(); }
  // Reads the mystery box configuration; counted until it exists.
  void loadMetaFromServerJson() { ++m_calls; }
  int getLoadMetaFromServerJsonCount() const { return m_calls; }

 private:
  KWRef<KWMap> m_model;
  int m_calls = 0;
};
