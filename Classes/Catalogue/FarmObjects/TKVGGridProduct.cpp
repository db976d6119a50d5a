// Columns of every placeable farm-object product.
#include "TKVGGridProduct.h"

#include "TKVGRowUtil.h"

// Reads the grid part of a product row and extends the product select to match. Each read takes
// the next column, so readColumns and getQueryCols must keep the same order. Construction and
// destruction leave a trace in debug builds only.
TKVGGridProduct::TKVGGridProduct() { TKVGRowUtil::debugTrace("\n LOG: TKVGGridProduct Constructor"); }

TKVGGridProduct::~TKVGGridProduct() { TKVGRowUtil::debugTrace("\n LOG: TKVGGridProduct Destructor"); }

void TKVGGridProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_width = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_height = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionX = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionY = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_anchorX = static_cast<float>(getDoubleVal(statement, column++, 0.0));
  m_anchorY = static_cast<float>(getDoubleVal(statement, column++, 0.0));
  // The four flags are stored as integers; 0 reads false and any other value true.
  m_rotatable = getIntVal(statement, column++, 0) != 0;
  m_animatable = getIntVal(statement, column++, 0) != 0;
  m_movable = getIntVal(statement, column++, 0) != 0;
  m_deletable = getIntVal(statement, column++, 0) != 0;
  m_totalStates = static_cast<uint16_t>(getIntVal(statement, column++, 0));
}

std::string TKVGGridProduct::getQueryCols() {
  // These eleven names follow the 16 product columns, which gives the 27 of getQueryColCount;
  // subclasses start reading there, so a new column here shifts theirs too.
  return TKVGProduct::getQueryCols() +
         ",width,height,pos_x,pos_y,anchor_x,anchor_y,is_rotatable,is_animatable,is_movable,is_deletable,total_states";
}
