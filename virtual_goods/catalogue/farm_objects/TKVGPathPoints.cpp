// Parse of a walk point.
#include "TKVGPathPoints.h"

#include <sstream>

#include "VGUtil.h"

TKVGPathPoints::TKVGPathPoints(const std::string& text) {
  std::istringstream fields(text);
  m_x = VGUtil::getIntField(fields);
  m_y = VGUtil::getIntField(fields);
}
