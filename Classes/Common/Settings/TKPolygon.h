// TKPolygon: a closed polygon of TKPoint vertices (the last joins the first), the tap area of
// trees and obstacles under a dragged tool.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Types.h"

class TKPoint;

class TKPolygon : public KWObject {
 public:
  // Retains the array; the vertex count is taken now.
  explicit TKPolygon(KWArray* points);
  ~TKPolygon() override;

  // Even-odd rule.
  bool containsPoint(const TKPoint* point) const;
  // A corner of the rectangle inside the polygon, or a vertex inside the rectangle (edges count).
  bool intersectsRectWithPoly(const engine::Rect& rect) const;

  int getVertexCount() const { return m_vertexCount; }

 private:
  const TKPoint* vertexAt(int index) const;
  bool contains(float x, float y) const;

  int m_vertexCount = 0;
  KWRef<KWArray> m_vertices;
};
