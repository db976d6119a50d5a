// TKMysteryOfferManager: the mystery offer event; one per game state.
// Not built yet: the offer model (the map is kept as read) and its popup conditions.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKMysteryOfferManager : public engine::Ref {
 public:
  TKMysteryOfferManager() = default;

  // Takes the server's record; true.
  bool loadModelFromServer(KWMap* model);
  // The record last taken (lent), or null.
  KWMap* getServerModel() const { return m_model.get(); }
  // Queues the offer popup when it is due; counted until the conditions exist.
  void checkConditionToShowPopUp() { ++m_calls; }
  int getCheckConditionToShowPopUpCount() const { return m_calls; }

 private:
  KWRef<KWMap> m_model;
  int m_calls = 0;
};
