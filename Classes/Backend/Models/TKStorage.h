// TKStorage: the record of the barn (6) or the silo (7): capacity, level, upgrade start,
// orientation and the level whose picture it shows. Its client id ("3" barn, "2" silo) is the
// storage id its goods are filed under.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKOrientedObject.h"
#include "platform/engine/Forward.h"

class TKStorage : public TKOrientedObject {
 public:
  static constexpr int kNewCapacity = 50;

  TKStorage();
  // A new building: capacity 50, level 1, picture level 1, upgrade time 0, orientation 0.
  TKStorage(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType);
  ~TKStorage() override;

  // The base fields, then "capacity" and "curr_stage" (false when absent), "orientation" (0),
  // "upgraded_at" (0) and "last_img_replaced_level" (1).
  bool populate(KWMap* map) override;
  // The picture of the last image replaced level, whatever the orientation. Autoreleased.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // The base log map plus "capacity".
  KWMap* getLogMapR() override;
  // The base members, then "orientation", "last_img_replaced_level", "curr_stage", "capacity"
  // and "upgraded_at".
  std::string getAsJSON() override;
  // The base change map plus "orientation", "curr_stage", "capacity", "upgraded_at" and
  // "last_img_replaced_level". New map owned by the caller.
  KWMap* getMapR() override;

  int getCurrentCapacity() const { return m_capacity; }
  void setCurrentCapacity(int capacity) { m_capacity = capacity; }
  int getCurrentLevel() const { return m_level; }
  void setCurrentLevel(int level) { m_level = level; }
  int32_t getUpgradeTimeStart() const { return m_upgradeTimeStart; }
  void setUpgradeTimeStart(int32_t time) { m_upgradeTimeStart = time; }
  int getLastImgReplacedLevel() const { return m_lastImgReplacedLevel; }
  void setLastImgReplacedLevel(int level) { m_lastImgReplacedLevel = level; }
  // The building's resource folder (autoreleased).
  engine::String* getFolderPath();
  // The folder followed by the level and "/1.png".
  std::string getImageForLevel(int level);

 private:
  int m_capacity = kNewCapacity;
  int m_level = 1;
  int32_t m_upgradeTimeStart = 0;
  int m_lastImgReplacedLevel = 1;
};
