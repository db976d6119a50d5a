// An obstacle (rock, cactus): the tool that clears it, its kind, whether it animates, and the
// polygon that taps and dragged tools are tested against.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGGridItem.h"

class KWArray;
class ObstacleOperation;

class TKVGObstacleItem : public TKVGGridItem {
 public:
  using TKVGGridItem::populate;
  TKVGObstacleItem() = default;
  ~TKVGObstacleItem() override;

  // The grid item columns, then columns 10 to 13.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  // The clearing tool; null for a NULL column.
  ObstacleOperation* getOperations() const { return m_operation; }
  int32_t getObstacleType() const { return m_obstacleType; }
  bool getIsAnimatable() const { return m_animatable; }
  // TKPoint vertices in piece order; null for a NULL column.
  KWArray* getPolyPoints() const { return m_polyPoints; }

  static std::string getQueryCols();

 private:
  ObstacleOperation* m_operation = nullptr;
  int32_t m_obstacleType = 0;
  bool m_animatable = false;
  KWArray* m_polyPoints = nullptr;
};
