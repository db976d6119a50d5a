// TKAwardItemModel: one item of a server award: gems (type 1) or coins (type 2) with an amount,
// or an item key that nothing grants.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKAwardItemModel : public KWObject {
 public:
  enum AwardType : int32_t { kAwardTypeGems = 1, kAwardTypeCoins = 2 };

  TKAwardItemModel() = default;

  // Reads "award_type" and "amount" (-1 when missing) and "meta_id"; true, also for null.
  bool populate(KWMap* map);

  int32_t getAwardType() const { return m_awardType; }
  int32_t getAmount() const { return m_amount; }
  std::string getMetaId() const { return m_metaId; }

 private:
  int32_t m_awardType = -1;
  int32_t m_amount = -1;
  std::string m_metaId;
};
