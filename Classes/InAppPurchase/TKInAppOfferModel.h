// TKInAppOfferModel: the offer that applies to one currency pack now: a sale (sold under a sale
// product at the rate) or a bonus (the rate in percent more currency); type 0 is no offer.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

// Fixed underlying type: a server may send a kind this build does not know.
enum kInAppOfferType : int32_t {
  kInAppOfferTypeNone = 0,
  kInAppOfferTypeSale = 1,
  kInAppOfferTypeBonus = 2,
};

class TKInAppOfferModel : public KWObject {
 public:
  TKInAppOfferModel(int32_t rate, kInAppOfferType type);

  int32_t getOfferRate() const { return m_offerRate; }
  kInAppOfferType getOfferType() const { return m_offerType; }

 private:
  int32_t m_offerRate;
  kInAppOfferType m_offerType;
};
