// One price of a product in one currency, read from one entry of "_buy_buckets".
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class VGBuyBucket : public KWObject {
 public:
  // Fields separated by ",": currency id, price, and two fields that are kept but not read.
  explicit VGBuyBucket(const std::string& entry);

  int16_t getID() const { return m_currency; }
  int32_t getValue() const { return m_value; }

 private:
  int16_t m_currency = 0;
  int32_t m_value = 0;
  int16_t m_third = 0;  // kept, read by nothing
  bool m_fourth = false;
};
