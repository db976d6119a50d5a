// The price of one further sale slot of the roadside stall: currency type and cost.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGUnlockInfo : public KWObject {
 public:
  // Two comma-separated integers: currency type, cost.
  explicit TKVGUnlockInfo(const std::string& text);

  int32_t getCurrancyType() const { return m_currencyType; }
  int32_t getCost() const { return m_cost; }

 private:
  int32_t m_currencyType = 0;
  int32_t m_cost = 0;
};
