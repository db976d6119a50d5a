// TKOfferData: what one spending group of the special offer campaign is offered: the in-app pack
// and its discount.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKOfferData : public KWObject {
 public:
  // "bundle_id" and "discount"; the defaults without a map.
  explicit TKOfferData(KWMap* map = nullptr);

  const std::string& getBundleId() const { return m_bundleId; }
  int32_t getDiscountRate() const { return m_discountRate; }

 private:
  std::string m_bundleId;
  int32_t m_discountRate = 0;
};
