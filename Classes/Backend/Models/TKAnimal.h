// TKAnimal: the model of an animal in a pen: its place inside the pen, the pen's client id and
// the time it was last fed (0 while hungry). Its state is computed from the pen's production time.
#pragma once

#include <cstdint>
#include <string>

#include "TKObject.h"
#include "platform/engine/Types.h"

class TKVGAnimalProduct;

enum tk_kAnimalState {
  kAnimalStateProducing = 0,
  kAnimalStateHungry = 1,
  kAnimalStateReady = 2,
};

enum tk_kAnimalType {
  kAnimalTypeNone = 0,
  kAnimalTypeChicken = 1,
  kAnimalTypeCow = 2,
  kAnimalTypePig = 3,
  kAnimalTypeSheep = 4,
};

class TKAnimal : public TKObject {
 public:
  TKAnimal() = default;
  TKAnimal(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // Type 5, then "habitat_id", "pos_x", "pos_y" (any missing fails the read) and
  // "last_feed_time" (0 when missing); last, the base fields of the same map.
  bool populate(KWMap* map) override;
  // The base keys, then "last_feed_time" and "habitat_id".
  KWMap* getMapR() override;
  std::string getAsJSON() override;
  std::string getImagePath(tk_kObjectOrientation) override { return getRowPicturePath(); }

  // Hungry without a feeding; producing until the pen's production time has passed; then ready.
  tk_kAnimalState getCurrentstate(const std::string& habitatKey) const;
  // The localised "HUNGRY", "FINISH_NOW" or "KEY_READY_TO_COLLECT".
  std::string getStatusTextForCurrentState(const std::string& habitatKey) const;

  int32_t getFeedTime() const { return m_lastFeedTime; }
  void setFeedTime(int32_t time) { m_lastFeedTime = time; }
  std::string getHabitatId() const { return m_habitatId; }
  std::string getHabitateCid() const { return m_habitatId; }
  void setHabitateCid(const std::string& habitatId) { m_habitatId = habitatId; }
  engine::Point getPosition() const { return m_position; }
  void setPosition(const engine::Point& position) { m_position = position; }
  // Catalogue values, 0 without the animal's row.
  tk_kAnimalType getAnimalType() const;
  int getAnimalVelocity() const;
  TKVGAnimalProduct* getMetaModel() const;

 private:
  // The animal's own members, in the order both its change map and its JSON form write them after
  // the base members.
  template <class Form>
  Form& writeOwnMembers(Form& form) const;

  engine::Point m_position{0, 0};
  std::string m_habitatId;
  int32_t m_lastFeedTime = 0;
};
