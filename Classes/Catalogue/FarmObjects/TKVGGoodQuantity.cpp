// Parse of a good-and-quantity entry and its item key.
#include "TKVGGoodQuantity.h"


#include "TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

TKVGGoodQuantity::TKVGGoodQuantity(const std::string& text) {
  VGFields fields(text);
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_quantity = static_cast<uint16_t>(VGUtil::getIntField(fields));
}

std::string TKVGGoodQuantity::getId() const { return TKVGRowUtil::itemKey(m_storeId, m_categoryId, m_productId); }
