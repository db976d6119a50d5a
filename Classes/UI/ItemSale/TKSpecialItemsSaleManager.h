// TKSpecialItemsSaleManager: the special item sale; one per game state.
// Not built yet: the sale model (the map is kept as read), the active-sale check and its popup.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKSpecialItemsSaleManager : public engine::Ref {
 public:
  TKSpecialItemsSaleManager() = default;

  // Takes the server's record; true.
  bool loadModelFromServer(KWMap* model);
  // The record last taken (lent), or null.
  KWMap* getServerModel() const { return m_model.get(); }

 private:
  KWRef<KWMap> m_model;
};
