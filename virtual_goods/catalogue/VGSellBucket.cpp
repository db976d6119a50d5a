// Parse of one sell-bucket entry.
#include "VGSellBucket.h"


#include "virtual_goods/VGUtil.h"

// The currency must be read before the value: "2,50" pays 50 in currency 2.
VGSellBucket::VGSellBucket(const std::string& entry) {
  VGFields fields(entry);
  m_currency = static_cast<int16_t>(VGUtil::getIntField(fields));
  m_value = VGUtil::getIntField(fields);
}
