// Parse of one storage upgrade step.
#include "TKVGUpgradeInfo.h"


#include "virtual_goods/VGUtil.h"

// Splits the text once and takes the nine fields strictly in order, each read moving on to the
// next, so the reads must follow the text's order. The last is narrowed to 16 bits.
TKVGUpgradeInfo::TKVGUpgradeInfo(const std::string& text) {
  VGFields fields(text);
  m_level = VGUtil::getIntField(fields);
  m_capacity = VGUtil::getIntField(fields);
  m_item1Key = VGUtil::getStrField(fields);
  m_item1Count = VGUtil::getIntField(fields);
  m_item2Key = VGUtil::getStrField(fields);
  m_item2Count = VGUtil::getIntField(fields);
  m_item3Key = VGUtil::getStrField(fields);
  m_item3Count = VGUtil::getIntField(fields);
  m_imageChange = static_cast<int16_t>(VGUtil::getIntField(fields));
}
