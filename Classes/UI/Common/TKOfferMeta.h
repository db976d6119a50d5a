// TKOfferMeta: what the configuration of every offer campaign gives: the lowest level, one
// player's running time and the campaign's window on the server clock. Each campaign reads its
// own keys into these and adds its own fields.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKOfferMeta : public KWObject {
 public:
  int32_t getMinLevel() const { return m_minLevel; }
  int32_t getOfferDuration() const { return m_offerDuration; }
  int32_t getOfferEndTime() const { return m_endTime; }
  int32_t getOfferStartTime() const { return m_startTime; }

 protected:
  TKOfferMeta() = default;

  int32_t m_minLevel = 0;
  int32_t m_offerDuration = 0;
  int32_t m_endTime = 0;
  int32_t m_startTime = 0;
};
