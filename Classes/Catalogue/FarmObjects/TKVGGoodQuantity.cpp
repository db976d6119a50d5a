// Parse of a good-and-quantity entry.
#include "TKVGGoodQuantity.h"

#include "virtual_goods/VGFields.h"
#include "virtual_goods/VGUtil.h"

// Turns one text into a good and its quantity; the base takes the three ids first, leaving the
// quantity next.
TKVGGoodQuantity::TKVGGoodQuantity(const std::string& text) : TKVGGoodQuantity(VGFields(text)) {}

TKVGGoodQuantity::TKVGGoodQuantity(VGFields&& fields)
    : TKVGItemIds(fields), m_quantity(static_cast<uint16_t>(VGUtil::getIntField(fields))) {}
