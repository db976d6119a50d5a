// Columns of every grid item.
#include "TKVGGridItem.h"

#include "TKVGRowUtil.h"

void TKVGGridItem::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                            void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
  int column = VGItem::getQueryColCount();
  m_type = getIntVal(statement, column++, 0);
  m_width = getIntVal(statement, column++, 0);
  m_height = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionX = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_positionY = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_anchorX = static_cast<float>(getDoubleVal(statement, column++, 0.0));
  m_anchorY = static_cast<float>(getDoubleVal(statement, column++, 0.0));
}

std::string TKVGGridItem::getResourceCheckPath(int16_t resourceIndex) const {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

std::string TKVGGridItem::getQueryCols() {
  return VGItem::getQueryCols() + ",type,width,height,pos_x,pos_y,anchor_x,anchor_y";
}
