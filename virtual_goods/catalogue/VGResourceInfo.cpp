// Parse of one resource-info entry.
#include "VGResourceInfo.h"


#include "virtual_goods/VGUtil.h"

// Each read moves on to the next field, so the statement order is the format: "2,5,0,2" is index
// 2, version 5, not local, extension 2.
VGResourceInfo::VGResourceInfo(const std::string& entry) {
  VGFields fields(entry);
  m_index = static_cast<int16_t>(VGUtil::getIntField(fields));
  m_version = VGUtil::getIntField(fields);
  m_local = VGUtil::getIntField(fields) != 0;
  m_extension = VGUtil::getIntField(fields);
  m_digest = VGUtil::getStrField(fields);
}
