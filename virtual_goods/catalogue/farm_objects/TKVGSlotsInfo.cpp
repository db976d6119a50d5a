// Parse of a slot price entry.
#include "TKVGSlotsInfo.h"

#include <sstream>

#include "VGUtil.h"

// Field order is price type, price, unlock level; the 16-bit casts limit each to 0 to 65535.
TKVGSlotsInfo::TKVGSlotsInfo(const std::string& text) {
  std::istringstream fields(text);
  m_priceType = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_price = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_unlockLevel = static_cast<uint16_t>(VGUtil::getIntField(fields));
}
