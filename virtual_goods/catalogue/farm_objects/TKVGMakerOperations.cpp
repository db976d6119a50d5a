// Parse of a recipe entry and its item key.
#include "TKVGMakerOperations.h"

#include <sstream>

#include "TKVGRowUtil.h"
#include "VGUtil.h"

// Reads store, category, product and quantity in that order; the casts keep 16 bits, so values
// must lie between 0 and 65535.
TKVGMakerOperations::TKVGMakerOperations(const std::string& text) {
  std::istringstream fields(text);
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_quantity = static_cast<uint16_t>(VGUtil::getIntField(fields));
}

// Built anew at each call. The quantity is not part of it.
std::string TKVGMakerOperations::getId() const { return TKVGRowUtil::itemKey(m_storeId, m_categoryId, m_productId); }
