// Parse of a walk point.
#include "TKVGPathPoints.h"


#include "virtual_goods/VGUtil.h"

TKVGPathPoints::TKVGPathPoints(const std::string& text) {
  VGFields fields(text);
  m_x = VGUtil::getIntField(fields);
  m_y = VGUtil::getIntField(fields);
}
