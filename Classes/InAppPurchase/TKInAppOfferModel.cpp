// TKInAppOfferModel: one pack's offer.
#include "TKInAppOfferModel.h"

TKInAppOfferModel::TKInAppOfferModel(int32_t rate, kInAppOfferType type) : m_offerRate(rate), m_offerType(type) {}
