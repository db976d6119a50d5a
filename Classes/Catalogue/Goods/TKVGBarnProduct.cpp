// Input list of a made good.
#include "TKVGBarnProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGInputInfo.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"

// Starts with an empty list, so getInput has one to lend before a row is read. readColumns then
// replaces that list whole, so a pointer lent earlier must not be kept across a populate.
TKVGBarnProduct::TKVGBarnProduct() : m_input(KWRef<KWArray>::adopt(new KWArray())) {}

TKVGBarnProduct::~TKVGBarnProduct() = default;

void TKVGBarnProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_input = KWRef<KWArray>::adopt(TKVGRowUtil::readListN<TKVGInputInfo>(getStringVal(statement, column, "")));
}

std::string TKVGBarnProduct::getQueryCols() { return TKVGOperationProduct::getQueryCols() + ",input"; }
