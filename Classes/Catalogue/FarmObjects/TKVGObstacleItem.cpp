// Columns of an obstacle.
#include "TKVGObstacleItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "ObstacleOperation.h"
#include "TKVGRowUtil.h"

TKVGObstacleItem::~TKVGObstacleItem() = default;

void TKVGObstacleItem::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                void* context, void* secondContext) {
  TKVGGridItem::populate(manager, statement, status, context, secondContext);
  int column = TKVGGridItem::getQueryColCount();
  m_operation = KWRef<ObstacleOperation>::adopt(TKVGRowUtil::readOperationN(statement, column++));
  m_obstacleType = getIntVal(statement, column++, 0);
  m_animatable = getIntVal(statement, column++, 0) != 0;
  m_polyPoints = KWRef<KWArray>::adopt(TKVGRowUtil::readPolygonN(statement, column++));
}

std::string TKVGObstacleItem::getQueryCols() {
  return TKVGGridItem::getQueryCols() + ",operations,obstacle_type,is_animatable,poly_points";
}
