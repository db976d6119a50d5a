// Columns of an obstacle.
#include "TKVGObstacleItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "ObstacleOperation.h"
#include "TKVGRowUtil.h"

TKVGObstacleItem::~TKVGObstacleItem() {
  TKVGRowUtil::releaseOwned(m_operation);
  TKVGRowUtil::releaseOwned(m_polyPoints);
}

void TKVGObstacleItem::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                void* context, void* secondContext) {
  TKVGGridItem::populate(manager, statement, status, context, secondContext);
  int column = TKVGGridItem::getQueryColCount();
  TKVGRowUtil::replaceOwned(m_operation, TKVGRowUtil::readOperationN(statement, column++));
  m_obstacleType = getIntVal(statement, column++, 0);
  m_animatable = getIntVal(statement, column++, 0) != 0;
  TKVGRowUtil::replaceOwned(m_polyPoints, TKVGRowUtil::readPolygonN(statement, column++));
}

std::string TKVGObstacleItem::getQueryCols() {
  return TKVGGridItem::getQueryCols() + ",operations,obstacle_type,is_animatable,poly_points";
}
