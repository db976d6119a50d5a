// Parse of a width and height pair.
#include "TKVGContentSize.h"


#include "virtual_goods/VGUtil.h"

TKVGContentSize::TKVGContentSize(const std::string& text) {
  VGFields fields(text);
  m_width = VGUtil::getIntField(fields);
  m_height = VGUtil::getIntField(fields);
}
