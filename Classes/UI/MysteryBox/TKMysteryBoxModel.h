// TKMysteryBoxModel: the player's one mystery box (object type 30): its reward and count, its
// kind, when it is to be placed, where it stands and how many boxes were opened in a row. It is
// read from the game state's "mystery_box" section and every change goes to the change set as
// the single record of that section. A placed box's farm object holds a copy of it.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKObject.h"
#include "TKMysteryBoxTypes.h"

class TKMysteryBoxModel : public TKObject {
 public:
  // "Not on the grid" for either coordinate of the position.
  static constexpr int32_t kNoCell = -99;

  // A free box, not placed, without a reward.
  TKMysteryBoxModel();
  // The "mystery_box" section; a missing "type" reads as locked, a box not placed has no cell.
  explicit TKMysteryBoxModel(KWMap* section);
  // A new, independent model with every field of this one (the base's too).
  TKMysteryBoxModel(const TKMysteryBoxModel& other);
  TKMysteryBoxModel& operator=(const TKMysteryBoxModel&) = delete;

  GridPoint getLocation() override { return m_position; }
  tk_kObjectType getObjectType() override { return kObjectTypeMysteryBox; }
  void setOrientation(tk_kObjectOrientation) override {}
  // "mock_resource_icon.png" whatever the orientation; autoreleased.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // A new map (the caller releases it): the change record; the position only while on the grid.
  KWMap* getMapR() override;
  // No catalogue row stands behind a box.
  VGObject* getVGObject() const { return nullptr; }

  int32_t getOpenCount() const { return m_openCount; }
  int32_t getItemCount() const { return m_itemCount; }
  std::string getItemKey() const { return m_itemKey; }
  int32_t getSpawnTimeStamp() const { return m_spawnTime; }
  kMysteryBoxType getBoxType() const { return m_boxType; }
  kMysteryBoxPlacement getBoxPlacement() const { return m_placement; }

  // Makes the model the next pending box and records the change: not placed, off the grid; the
  // open count grows after an opened box and restarts after any other ending.
  void updateValues(const std::string& key, int32_t count, kMysteryBoxType type, int32_t spawnTime,
                    kMysteryBoxInteraction interaction);
  // Puts the box on the cell and records the change.
  void updateBoxLocation(GridPoint cell, kMysteryBoxPlacement placement);

 private:
  void record();

  int32_t m_openCount = 0;
  int32_t m_itemCount = 0;
  std::string m_itemKey;
  GridPoint m_position{kNoCell, kNoCell};
  int32_t m_spawnTime = 0;
  kMysteryBoxType m_boxType = kMysteryBoxTypeUnlocked;
  kMysteryBoxPlacement m_placement = kMysteryBoxPlacementNone;
};
