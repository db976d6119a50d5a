// Float point object.
#include "TKPoint.h"

void TKPoint::setPoint(float px, float py) {
  x = px;
  y = py;
}
