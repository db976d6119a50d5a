// TKObject: the base model of every placed farm object and of the farm records that share its
// identity: client id ("cid"), catalogue item key ("meta_id"), grid cell ("pos_x", "pos_y") and
// object type. Reads them from a server map, writes them as a change map and as a JSON fragment,
// and finds the object's catalogue row, footprint and picture.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/GridPoint.h"
#include "Classes/Farm/GridSize.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Forward.h"

class KWMap;
class TKVGGridItem;
class TKVGGridProduct;
class TKVGProduct;
class VGObject;

// Facing of an object: 0 to 3, clockwise 0, 2, 3, 1; 1 and 2 are drawn mirrored.
enum tk_kObjectOrientation {
  kObjectOrientation0 = 0,
  kObjectOrientation1 = 1,
  kObjectOrientation2 = 2,
  kObjectOrientation3 = 3,
};

class TKModelJson;

class TKObject : public KWObject {
 public:
  // Empty ids, location (-1, -1) and type 0 until populate or the setters give them.
  TKObject() = default;
  TKObject(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType);

  // Reads "cid", "meta_id", "pos_x" and "pos_y" in that order; the first that is missing, empty
  // or -1 ends the read with false, leaving the fields read before it set.
  virtual bool populate(KWMap* map);
  // The footprint in cells, chosen by the stored object type: 1 x 1 for animals and mystery
  // boxes; the grid-item row's for obstacles and expansions; the grid-product row's otherwise;
  // 1 x 1 without such a row.
  virtual GridSize getSize();
  virtual GridPoint getLocation() { return m_location; }
  // The type column of the catalogue row; 0 with an engine assertion line without a row.
  virtual tk_kObjectType getObjectType();
  virtual tk_kObjectOrientation getOrientation() { return kObjectOrientation0; }
  virtual void setOrientation(tk_kObjectOrientation) {}
  // The full path of the object's picture (the row's kind-1 check file, downloaded copy first,
  // then the app package's, else the package's "base.png"), resolved once and kept. Autoreleased,
  // as the engine's create: retain it to keep it past the frame. The orientation is not used here.
  virtual engine::String* getImagesPath(tk_kObjectOrientation orientation);
  // The same path as a plain text ("" for none), which a farm of thousands reads while it is built
  // without an engine string per object; a kind that knows its path without one gives it here.
  virtual std::string getImagePath(tk_kObjectOrientation orientation);
  // A new map (the caller releases it) holding only "meta_id": the object's log record.
  virtual KWMap* getLogMapR();
  // The JSON text of the base members without the closing brace:
  // {"cid":"...","meta_id":"...","pos_x":x,"pos_y":y
  virtual std::string getAsJSON();

  std::string getClientId() const { return m_clientId; }
  std::string getStoreKey() const { return m_storeKey; }
  void setLocation(GridPoint location) { m_location = location; }
  void setObjectType(tk_kObjectType type) { m_objectType = type; }
  tk_kObjectType getStoredObjectType() const { return m_objectType; }
  // The catalogue object of the item key (lent), or null.
  VGObject* getVGObject() const;
  // A new map (the caller releases it): "cid" and "meta_id" as texts, "pos_x" and "pos_y" as ints;
  // a model with fields of its own adds them.
  virtual KWMap* getMapR();

 protected:
  // Writes the base members into the opened object; a model with members of its own writes them
  // after these and closes the object.
  void writeJSONMembers(TKModelJson& json) const;
  // The default picture (see getImagesPath) as a plain text, for the kinds that use it.
  const std::string& getRowPicturePath();

  std::string m_clientId;
  std::string m_storeKey;
  GridPoint m_location{-1, -1};
  std::string m_imagePath;
  tk_kObjectType m_objectType = kObjectTypeNone;

 private:
  // The row last found for m_rowKey, lent by the catalogue's access map: it is looked up again
  // once the store key differs or the map's generation moved, before the map could let it go.
  mutable VGObject* m_row = nullptr;
  mutable std::string m_rowKey;
  mutable uint64_t m_rowGeneration = 0;
  // The same row as each kind the type and footprint read, or null: cast once per lookup.
  mutable TKVGGridItem* m_rowItem = nullptr;
  mutable TKVGProduct* m_rowProduct = nullptr;
  mutable TKVGGridProduct* m_rowGridProduct = nullptr;
};
