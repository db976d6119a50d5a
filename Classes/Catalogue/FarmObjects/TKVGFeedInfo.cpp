// Parse of a feed entry.
#include "TKVGFeedInfo.h"


#include "virtual_goods/VGUtil.h"

// Takes store, category, product and quantity from one comma-separated entry, in that order, since
// each getIntField call moves to the next field.
TKVGFeedInfo::TKVGFeedInfo(const std::string& text) {
  VGFields fields(text);
  m_storeId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_categoryId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_productId = static_cast<uint16_t>(VGUtil::getIntField(fields));
  m_quantity = static_cast<uint16_t>(VGUtil::getIntField(fields));
}
