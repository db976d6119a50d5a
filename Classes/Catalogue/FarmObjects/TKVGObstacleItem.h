// An obstacle (rock, cactus): the tool that clears it, its kind, whether it animates, and the
// polygon that taps and dragged tools are tested against.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "ObstacleOperation.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGGridItem.h"


class TKVGObstacleItem : public TKVGGridItem {
 public:
  using TKVGGridItem::populate;
  TKVGObstacleItem() = default;
  ~TKVGObstacleItem() override;

  // The grid item columns, then columns 10 to 13.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  // The clearing tool; null for a NULL column.
  ObstacleOperation* getOperations() const { return m_operation.get(); }
  int32_t getObstacleType() const { return m_obstacleType; }
  bool getIsAnimatable() const { return m_animatable; }
  // TKPoint vertices in piece order; null for a NULL column.
  KWArray* getPolyPoints() const { return m_polyPoints.get(); }

  static std::string getQueryCols();

 private:
  KWRef<ObstacleOperation> m_operation;
  int32_t m_obstacleType = 0;
  bool m_animatable = false;
  KWRef<KWArray> m_polyPoints;
};
