// Parse of an output entry and its item key.
#include "TKVGOutputInfo.h"

#include <sstream>

#include "TKVGRowUtil.h"
#include "VGUtil.h"

// Field order is store, category, product, quantity, and each must fit 0 to 65535 because the
// casts keep 16 bits.
TKVGOutputInfo::TKVGOutputInfo(const std::string& text) {
  std::istringstream fields(text);
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_quantity = static_cast<uint16_t>(VGUtil::getIntField(fields));
}

// Entries for the same product share this key whatever their quantity.
std::string TKVGOutputInfo::getId() const { return TKVGRowUtil::itemKey(m_storeId, m_categoryId, m_productId); }
