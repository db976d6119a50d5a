// One input of a made good: the good's store, category and product ids and the quantity used.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKVGInputInfo : public KWObject {
 public:
  // Four comma-separated integers: store id, category id, product id, quantity; missing read 0.
  explicit TKVGInputInfo(const std::string& record);

  // The ids joined by "_", each only when it is not 0: 3,0,5 gives 3_5.
  std::string getId() const;
  int32_t getQuantity() const { return m_quantity; }

 private:
  int32_t m_storeId = 0;
  int32_t m_categoryId = 0;
  int32_t m_productId = 0;
  int32_t m_quantity = 0;
};
