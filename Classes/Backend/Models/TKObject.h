// TKObject: the base model of every placed farm object: client id, item key, grid location,
// object type and footprint. Here so far: construction, populate from a server map and the
// queries the grid and the sprites ask; the JSON and change-map forms and picture paths are not
// built yet.
#pragma once

#include <string>

#include "GridPoint.h"
#include "GridSize.h"
#include "KWObject.h"

class KWMap;
class VGObject;

class TKObject : public KWObject {
 public:
  TKObject() = default;
  TKObject(const std::string& clientId, GridPoint location, const std::string& itemKey, int objectType);

  // Reads "cid", "meta_id", "pos_x", "pos_y"; false when an id is empty or a position is -1 or
  // missing.
  virtual bool populate(KWMap* map);

  // 1 x 1 for animals and mystery boxes, the catalogue row's footprint otherwise, 1 x 1 without a
  // row.
  virtual GridSize getSize();
  GridPoint getLocation() const { return m_location; }
  void setLocation(GridPoint location) { m_location = location; }
  // The catalogue row's type; 0 (with an assertion line) without a row.
  virtual int getObjectType();
  void setObjectType(int type) { m_objectType = type; }
  int getStoredObjectType() const { return m_objectType; }
  virtual int getOrientation() { return 0; }
  virtual void setOrientation(int) {}

  const std::string& getStoreKey() const { return m_itemKey; }
  const std::string& getClientId() const { return m_clientId; }
  // The catalogue row of the item key, or null.
  VGObject* getVGObject() const;

 protected:
  std::string m_clientId;
  std::string m_itemKey;
  GridPoint m_location{-1, -1};
  int m_objectType = 0;
};
