// TKGiftModel: one gift box of a farm: its client id, the catalogue key of the gift bought and
// its delivery cell ((-99, -99) until the postman brings it). Object type 33, one cell; every
// change is recorded in the change set under "gift_boxes".
#pragma once

#include <string>

#include "TKObject.h"

class TKGiftModel : public TKObject {
 public:
  // The cell of a box not yet delivered.
  static constexpr int kNoCell = -99;

  // From a stored map: "cid" and "meta_id" (empty by default), "pos_x" and "pos_y" (-99 by
  // default). Records nothing.
  explicit TKGiftModel(KWMap* map);
  // A purchase: sets the fields and records the box as added.
  TKGiftModel(const std::string& clientId, const std::string& metaId, GridPoint location);

  GridSize getSize() override { return makeGridSize(1, 1); }
  tk_kObjectType getObjectType() override { return kObjectTypeGiftBox; }
  void setOrientation(tk_kObjectOrientation) override {}
  // "mock_resource_icon.png" (autoreleased).
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;

  std::string getMetaId() const { return m_storeKey; }
  // Moves the box to its delivery cell and records it as added again.
  void updateBoxLocation(GridPoint location);
  bool isDelivered() const { return m_location.x != kNoCell && m_location.y != kNoCell; }
};
