// TKPolygon: even-odd containment and the rectangle test of the tool operations.
#include "TKPolygon.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKPoint.h"

// Decides whether a point or a rectangle meets a polygon held as an array of TKPoint vertices.
// Both public tests rely on the private contains, which walks the edges through vertexAt. The
// count is fixed at construction; a null array leaves it at 0 and makes every test answer false.
TKPolygon::TKPolygon(KWArray* points) : m_vertices(KWRef<KWArray>::retain(points)) {
  if (!m_vertices) return;
  m_vertexCount = m_vertices->count();
}

TKPolygon::~TKPolygon() = default;

const TKPoint* TKPolygon::vertexAt(int index) const {
  return dynamic_cast<const TKPoint*>(m_vertices->getValueAtIndex(index));
}

bool TKPolygon::containsPoint(const TKPoint* point) const { return point && contains(point->x, point->y); }

bool TKPolygon::contains(float x, float y) const {
  if (!m_vertices || m_vertexCount <= 0 || m_vertexCount > m_vertices->count()) return false;
  bool inside = false;
  for (int i = 0, j = m_vertexCount - 1; i < m_vertexCount; j = i++) {
    const TKPoint* a = vertexAt(i);
    const TKPoint* b = vertexAt(j);
    if (!a || !b) continue;
    // One end is exclusive and the other inclusive, so a vertex shared by two edges is not counted
    // twice, and a horizontal edge never spans, which keeps the division below from being by zero.
    const bool spans = (a->y < y && y <= b->y) || (b->y < y && y <= a->y);
    if (spans && (a->x <= x || b->x <= x) && a->x + (y - a->y) / (b->y - a->y) * (b->x - a->x) < x) inside = !inside;
  }
  return inside;
}

bool TKPolygon::intersectsRectWithPoly(const engine::Rect& rect) const {
  const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
  const engine::Point corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
  // A rectangle wholly inside the polygon holds no vertex, and one wholly around it has no corner
  // inside, hence both tests.
  for (const engine::Point& corner : corners) {
    if (contains(corner.x, corner.y)) return true;
  }
  if (!m_vertices) return false;
  for (int i = 0; i < m_vertexCount && i < m_vertices->count(); ++i) {
    const TKPoint* vertex = vertexAt(i);
    if (vertex && rect.containsPoint(vertex->getCCPoint())) return true;
  }
  return false;
}
