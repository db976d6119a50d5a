// TKSpecialOfferManager: the special offer; one per game state.
// Not built yet: the offer model (the map is kept as read) and its popup conditions.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKSpecialOfferManager : public engine::Ref {
 public:
  TKSpecialOfferManager() = default;

  // Takes the server's record; true.
  bool loadModelFromServer(KWMap* model);
  // The record last taken (lent), or null.
  KWMap* getServerModel() const { return m_model.get(); }

 private:
  KWRef<KWMap> m_model;
};
