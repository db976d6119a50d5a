// TKUIObject: the base sprite of every placed farm object, bound to its model. Here so far: the
// model, current location, deleted mark, touch state and drawing order that the grid and the main
// controller read. Not built yet: the picture, borders, orientation, bubble effect and the pixel
// hit test (isMyTouch answers false until then).
#pragma once

#include <cstdint>
#include <string>

#include "GridPoint.h"
#include "GridSize.h"
#include "TKLayer.h"
#include "engine/Types.h"

class KWMap;
class TKObject;

class TKUIObject : public TKLayer {
 public:
  // Holds a reference to the model; the current location starts at the model's.
  TKUIObject(TKObject* model, const engine::Point& position, unsigned extraZ);
  ~TKUIObject() override;

  bool init() override { return true; }

  TKObject* getobjectModel() override { return m_model; }
  int getObjectType() override;

  // Whether the touch point (in the farm layer's space) hits the object.
  virtual bool isMyTouch(const engine::Point& touchPoint);
  // Adds what a purchase of this object reports to the fields and gives the event id of the
  // purchase; a plain object adds nothing and gives an empty id (nothing is sent).
  virtual std::string populateLogInfoAngReturnBuyingEventKey(KWMap* fields);

  GridSize getObjectSize() const;
  GridPoint getObjectLocation() const;
  GridPoint getCurrentLocation() const { return m_currentLocation; }
  void setCurrentLocation(GridPoint location) { m_currentLocation = location; }
  bool getIsDeleted() const { return m_deleted; }
  void setIsDeleted(bool deleted) { m_deleted = deleted; }
  int getObjectTouchState() const { return m_touchState; }
  void setObjectTouchState(int state) { m_touchState = state; }

  // z := 48 x + 38 (y - height + 1) + extra, from the model's location and footprint, 16 bits.
  void calculateNewZIndex(unsigned extra);
  int16_t getZIndex() const { return m_zIndex; }
  void setLayerPosition(const engine::Point& position) { setPosition(position); }

 protected:
  TKObject* m_model = nullptr;
  GridPoint m_currentLocation{-1, -1};
  bool m_deleted = false;
  int m_touchState = 1;
  int16_t m_zIndex = 0;
};
