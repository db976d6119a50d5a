// Columns of every farm-object product.
#include "TKVGProduct.h"

#include "TKVGRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"

// Reads the five columns that follow the base product's and builds the select that supplies them.
// Construction and destruction are traced in debug builds.
TKVGProduct::TKVGProduct() { TKVGRowUtil::debugTrace("\n LOG: TKVGProduct Constrcutor"); }

TKVGProduct::~TKVGProduct() { TKVGRowUtil::debugTrace("\n LOG: TKVGProduct Destructor"); }

void TKVGProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_description = getStringVal(statement, column++, "");
  m_xp = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_type = getIntVal(statement, column++, 0);
  m_priceRate = static_cast<float>(getDoubleVal(statement, column++, 0.0));
  m_displayOrder = getIntVal(statement, column++, 0);
}

std::string TKVGProduct::getQueryCols() {
  // getLocalName supplies the name of the description column, which still fills one place, so xp_
  // stays at column 12 whatever name it returns.
  return VGProduct::getQueryCols() + "," + VGLoadUtil::getLocalName("description_") +
         ",xp_,type_,price_rate_, display_order_";
}
