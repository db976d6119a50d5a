// Parse of a slot price.
#include "TKVGUnlockInfo.h"


#include "virtual_goods/VGUtil.h"

TKVGUnlockInfo::TKVGUnlockInfo(const std::string& text) {
  VGFields fields(text);
  m_currencyType = VGUtil::getIntField(fields);
  m_cost = VGUtil::getIntField(fields);
}
