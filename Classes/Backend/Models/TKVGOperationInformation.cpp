// Parse of an expansion requirement.
#include "TKVGOperationInformation.h"


#include "virtual_goods/VGUtil.h"

// Each read moves on to the next field, so the key must be taken before the quantity.
TKVGOperationInformation::TKVGOperationInformation(const std::string& text) {
  VGFields fields(text);
  m_key = VGUtil::getStrField(fields);
  m_quantity = VGUtil::getIntField(fields);
}
