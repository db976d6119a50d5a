// Parse of a tool reference and its item key.
#include "ObstacleOperation.h"


#include "TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

// Takes three integers from the text in the fixed order store, category, product, keeps each as 16
// bits, and builds the item key from them on request.
ObstacleOperation::ObstacleOperation(const std::string& text) {
  VGFields fields(text);
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
}

std::string ObstacleOperation::getKey() const { return TKVGRowUtil::itemKey(m_storeId, m_categoryId, m_productId); }
