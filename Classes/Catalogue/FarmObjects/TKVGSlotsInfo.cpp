// Parse of a slot price entry.
#include "TKVGSlotsInfo.h"


#include "virtual_goods/VGUtil.h"

// Reads one slot's price entry in field order: "1,50,8" gives price type 1, price 50 and unlock
// level 8.
TKVGSlotsInfo::TKVGSlotsInfo(const std::string& text) {
  VGFields fields(text);
  m_priceType = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_price = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_unlockLevel = static_cast<uint16_t>(VGUtil::getIntField(fields));
}
