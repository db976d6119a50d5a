// Parse of an input record and its item key.
#include "TKVGInputInfo.h"


#include "virtual_goods/VGUtil.h"

// Reads the four fields in text order; getId later builds the item key from the first three alone,
// leaving the quantity out.
TKVGInputInfo::TKVGInputInfo(const std::string& record) {
  VGFields fields(record);
  m_storeId = VGUtil::getIntField(fields);
  m_categoryId = VGUtil::getIntField(fields);
  m_productId = VGUtil::getIntField(fields);
  m_quantity = VGUtil::getIntField(fields);
}

std::string TKVGInputInfo::getId() const {
  // Written as unsigned decimals.
  std::string key;
  // Only the later parts bring a separator, so ids 0,2,5 give _2_5 with a leading underscore.
  if (m_storeId != 0) key = std::to_string(static_cast<uint32_t>(m_storeId));
  if (m_categoryId != 0) key += "_" + std::to_string(static_cast<uint32_t>(m_categoryId));
  if (m_productId != 0) key += "_" + std::to_string(static_cast<uint32_t>(m_productId));
  return key;
}
