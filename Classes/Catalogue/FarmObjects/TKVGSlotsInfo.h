// The price of one production slot of a maker beyond those open from the start.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGSlotsInfo : public KWObject {
 public:
  // Three comma-separated integers: price type (currency), price, unlock level.
  explicit TKVGSlotsInfo(const std::string& text);

  uint16_t getPriceType() const { return m_priceType; }
  uint16_t getPrice() const { return m_price; }
  uint16_t getUnlockLevel() const { return m_unlockLevel; }

 private:
  uint16_t m_priceType = 0;
  uint16_t m_price = 0;
  uint16_t m_unlockLevel = 0;
};
