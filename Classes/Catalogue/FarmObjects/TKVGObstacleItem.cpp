// Columns of an obstacle.
#include "TKVGObstacleItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "ObstacleOperation.h"
#include "TKVGRowUtil.h"

// Reads an obstacle's four columns after the grid item ones. The tool and the polygon are new
// objects adopted by KWRef members, so the obstacle releases them.
TKVGObstacleItem::~TKVGObstacleItem() = default;

void TKVGObstacleItem::readColumns(sqlite3_stmt* statement, int column) {
  // Only the text before the first "|" becomes the tool; later pieces are dropped.
  m_operation = KWRef<ObstacleOperation>::adopt(TKVGRowUtil::readOperationN(statement, column++));
  m_obstacleType = getIntVal(statement, column++, 0);
  m_animatable = getIntVal(statement, column++, 0) != 0;
  m_polyPoints = KWRef<KWArray>::adopt(TKVGRowUtil::readPolygonN(statement, column++));
}

std::string TKVGObstacleItem::getQueryCols() {
  return TKVGGridItem::getQueryCols() + ",operations,obstacle_type,is_animatable,poly_points";
}
