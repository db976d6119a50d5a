// One item that unlocking a land expansion needs: its catalogue key and how many.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGOperationInformation : public KWObject {
 public:
  // The key up to the first comma, then the quantity; a missing field reads as "" or 0.
  explicit TKVGOperationInformation(const std::string& text);

  std::string getKey() const { return m_key; }
  int32_t getQuantity() const { return m_quantity; }

 private:
  std::string m_key;
  int32_t m_quantity = 0;
};
