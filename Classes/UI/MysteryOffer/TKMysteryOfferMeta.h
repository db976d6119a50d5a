// TKMysteryOfferMeta: the mystery offer event as configured ("mysteryOfferEvent" of the mystery
// box configuration): its window on the server clock, the lowest level, the running time of one
// player's discount and the discount in percent.
#pragma once

#include <cstdint>

#include "Classes/UI/Common/TKOfferMeta.h"

class KWMap;

class TKMysteryOfferMeta : public TKOfferMeta {
 public:
  // Every field at its default, then the map's keys when a map is given.
  explicit TKMysteryOfferMeta(KWMap* map = nullptr);

  void loadMetaFromMap(KWMap* map);

  bool getMasterFlag() const { return m_masterFlag; }
  int32_t getOfferDiscount() const { return m_discount; }

 private:
  bool m_masterFlag = false;
  int32_t m_discount = 0;
};
