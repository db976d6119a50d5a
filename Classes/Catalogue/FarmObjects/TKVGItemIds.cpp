// Parse of the three ids of an item reference and its item key.
#include "TKVGItemIds.h"

#include "TKVGRowUtil.h"
#include "virtual_goods/VGFields.h"
#include "virtual_goods/VGUtil.h"

TKVGItemIds::TKVGItemIds(const std::string& text) {
  VGFields fields(text);
  readIds(fields);
}

TKVGItemIds::TKVGItemIds(VGFields& fields) { readIds(fields); }

void TKVGItemIds::readIds(VGFields& fields) {
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
}

std::string TKVGItemIds::getKey() const { return TKVGRowUtil::itemKey(m_storeId, m_categoryId, m_productId); }
