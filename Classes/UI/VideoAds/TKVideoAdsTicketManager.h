// TKVideoAdsTicketManager: the video ticket the player can cash with an ad; one per game state.
// Not built yet: the ticket model (the record is kept as read; the default is an empty record),
// its sprite and the video offer.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKVideoAdsTicketManager : public engine::Ref {
 public:
  TKVideoAdsTicketManager() = default;

  // Takes the server's ticket record; true.
  bool loadModelFromServer(KWMap* model);
  // Makes the default ticket model.
  void CreateModel();

  // The ticket record held (lent), or null before a load or CreateModel.
  KWMap* getServerModel() const { return m_model.get(); }
  bool isDefaultModel() const { return m_default; }

 private:
  KWRef<KWMap> m_model;
  bool m_default = false;
};
