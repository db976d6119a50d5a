// Columns of every grid item.
#include "TKVGGridItem.h"

// Fills the grid fields from seven consecutive columns. The reads follow the order of the names in
// getQueryCols, so a column added or moved in one must change in the other.
void TKVGGridItem::readColumns(sqlite3_stmt* statement, int column) {
  m_type = getIntVal(statement, column++, 0);
  m_width = getIntVal(statement, column++, 0);
  m_height = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionX = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionY = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_anchorX = static_cast<float>(getDoubleVal(statement, column++, 0.0));
  m_anchorY = static_cast<float>(getDoubleVal(statement, column++, 0.0));
}

std::string TKVGGridItem::getQueryCols() {
  // The base columns come first and take 0 to 2; the seven names here bring the total to
  // getQueryColCount's 10.
  return VGItem::getQueryCols() + ",type,width,height,pos_x,pos_y,anchor_x,anchor_y";
}
