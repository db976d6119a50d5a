// Parse of one buy-bucket entry.
#include "VGBuyBucket.h"


#include "virtual_goods/VGUtil.h"

// Each read moves the one cursor on, so these statements must keep the order of the entry's
// fields.
VGBuyBucket::VGBuyBucket(const std::string& entry) {
  VGFields fields(entry);
  m_currency = static_cast<int16_t>(VGUtil::getIntField(fields));
  m_value = VGUtil::getIntField(fields);
  m_third = static_cast<int16_t>(VGUtil::getIntField(fields));
  m_fourth = VGUtil::getIntField(fields) != 0;
}
