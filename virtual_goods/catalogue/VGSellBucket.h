// What the player is paid in one currency for a product, from one entry of "_sell_buckets".
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class VGSellBucket : public KWObject {
 public:
  // Fields separated by ",": currency id and value.
  explicit VGSellBucket(const std::string& entry);

  int16_t getID() const { return m_currency; }
  int32_t getValue() const { return m_value; }

 private:
  int16_t m_currency = 0;
  int32_t m_value = 0;
};
