// TKMaker: the model of a production building ("makers"): its production slots, facing, the start
// of the production step running now, its purchase time and its construction state. The queue and
// the finished outputs are kept by the maker operation and output managers, not here.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKOrientedObject.h"

class KWArray;
class TKVGMakerProduct;
class TKVGSlotsInfo;

class TKMaker : public TKOrientedObject {
 public:
  // getState values.
  static constexpr int kStateUnderConstruction = 1;
  static constexpr int kStateConstructionFinished = 2;
  static constexpr int kStateBuilt = 3;

  TKMaker() = default;
  // A bought maker: the catalogue's purchase slot count, created now, facing 0, idle, state 1.
  TKMaker(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType);

  // The base fields first (their failure fails the read), then "started_at", "created_at",
  // "orientation", "available_slots" and "state", each with its default when missing.
  bool populate(KWMap* map) override;
  // The catalogue item's picture, resolved once; the orientation is not used.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  std::string getImagePath(tk_kObjectOrientation) override { return getRowPicturePath(); }
  // The base keys, then "available_slots", "orientation", "started_at", "created_at" and "state".
  KWMap* getMapR() override;
  std::string getAsJSON() override;

  int32_t getStartTime() const { return m_startTime; }
  void setStartTime(int32_t time) { m_startTime = time; }
  int32_t getCreationTime() const { return m_creationTime; }
  void setCreationTime(int32_t time) { m_creationTime = time; }
  int getState() const { return m_state; }
  void setState(int state) { m_state = state; }
  int16_t getAvailableSlots() const { return static_cast<int16_t>(m_availableSlots); }
  void setAvailableSlots(int slots) { m_availableSlots = slots; }

  // Fewer slots than the catalogue total.
  bool canAddSlot() const;
  // One more slot when canAddSlot; whether it was added.
  bool addSlot();
  // The price of slot number index (counted from 0), or null for a slot the list does not price.
  TKVGSlotsInfo* getSlotInfoForIndex(int index) const;

  // Catalogue values, 0 or null without the maker's row.
  int getTotalSlots() const;
  int32_t getConstructionTime() const;
  int getMakersType() const;
  int getTotalStates() const;
  KWArray* getSlotsInfo() const;
  KWArray* getOperations() const;
  // The maker's catalogue row (lent), or null.
  TKVGMakerProduct* getMetaModel() const;

 private:
  // The maker's own members, in the order both its change map and its JSON form write them after
  // the base members.
  template <class Form>
  Form& writeOwnMembers(Form& form) const;

  int m_availableSlots = 0;
  int32_t m_startTime = 0;
  int32_t m_creationTime = 0;
  int m_state = kStateUnderConstruction;
};
