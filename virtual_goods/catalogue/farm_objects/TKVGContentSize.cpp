// Parse of a width and height pair.
#include "TKVGContentSize.h"

#include <sstream>

#include "VGUtil.h"

TKVGContentSize::TKVGContentSize(const std::string& text) {
  std::istringstream fields(text);
  m_width = VGUtil::getIntField(fields);
  m_height = VGUtil::getIntField(fields);
}
