// TKOrderItemModel: one line of a truck order: a product's item key and how many of it.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKOrderItemModel : public KWObject {
 public:
  TKOrderItemModel() = default;

  // Reads "meta_id" (not empty) and "count" (default 1); a count below 1 is refused.
  bool populate(KWMap* map);
  const std::string& getMetaId() const { return m_metaId; }
  int16_t getCount() const { return m_count; }
  // New maps: {"meta_id", "count"} and {"product_id", "product_num"}.
  KWMap* getMapR() const;
  KWMap* getLogMapR() const;

 private:
  std::string m_metaId;
  int16_t m_count = 0;
};
