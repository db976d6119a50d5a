// TKMysteryOfferMeta: the mystery offer event as configured ("mysteryOfferEvent" of the mystery
// box configuration): its window on the server clock, the lowest level, the running time of one
// player's discount and the discount in percent.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKMysteryOfferMeta : public KWObject {
 public:
  // Every field at its default, then the map's keys when a map is given.
  explicit TKMysteryOfferMeta(KWMap* map = nullptr);

  void loadMetaFromMap(KWMap* map);

  bool getMasterFlag() const { return m_masterFlag; }
  int32_t getMinLevel() const { return m_minLevel; }
  int32_t getOfferDuration() const { return m_offerDuration; }
  int32_t getOfferEndTime() const { return m_endTime; }
  int32_t getOfferStartTime() const { return m_startTime; }
  int32_t getOfferDiscount() const { return m_discount; }

 private:
  bool m_masterFlag = false;
  int32_t m_minLevel = 0;
  int32_t m_offerDuration = 0;
  int32_t m_endTime = 0;
  int32_t m_startTime = 0;
  int32_t m_discount = 0;
};
