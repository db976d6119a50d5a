// TKItemSaleMeta: the item sale campaign ("specialItemSale" of the server constants): the item,
// quantity and discount, the window, the lowest level, the running time and the campaign type.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/Common/TKOfferMeta.h"

class KWMap;

class TKItemSaleMeta : public TKOfferMeta {
 public:
  // Every field at its default (type 0: no sale), then the map's keys when a map is given.
  explicit TKItemSaleMeta(KWMap* map = nullptr);

  int32_t getOfferItemDiscount() const { return m_discount; }
  const std::string& getOfferItemId() const { return m_itemId; }
  int32_t getOfferItemCount() const { return m_count; }
  int32_t getOfferType() const { return m_type; }

 private:
  int32_t m_discount = 0;
  std::string m_itemId;
  int32_t m_count = 0;
  int32_t m_type = 0;
};
