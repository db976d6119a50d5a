// TKRoadsideShop: the model of the roadside stall ("shop" of "grid_objs", object type 16): its
// facing, how many sale slots it has and how far the two ways of unlocking further slots (by
// friends, by paying) have gone.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKOrientedObject.h"

class TKVGRoadsideShopProduct;

class TKRoadsideShop : public TKOrientedObject {
 public:
  TKRoadsideShop() { m_objectType = kObjectTypeRoadsideShop; }
  TKRoadsideShop(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType)
      : TKOrientedObject(clientId, location, storeKey, kObjectTypeRoadsideShop) {}

  // The base fields, then "orientation" (missing or -1: 0); a missing "cash_upgrade_stage",
  // "friends_upgrade_stage" or "available_slots" rejects the map.
  bool populate(KWMap* map) override;
  // The row's pack folder and "1.png", whatever the orientation.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // The base members, then "orientation", "available_slots", "cash_upgrade_stage" and
  // "friends_upgrade_stage", closed.
  std::string getAsJSON() override;
  // The base change map with the four fields above.
  KWMap* getMapR() override;

  // The catalogue row (lent), or null.
  TKVGRoadsideShopProduct* getMetaModel() const;
  // The row's pack folder, found once.
  const std::string& getResourceFolder();

  int getSocialUnlockIndex() const { return m_friendsUpgradeStage; }
  void setSocialUnlockIndex(int stage) { m_friendsUpgradeStage = stage; }
  int getPremiumUnlockIndex() const { return m_cashUpgradeStage; }
  void setPremiumUnlockIndex(int stage) { m_cashUpgradeStage = stage; }
  int getAvaliableSlotsCount() const { return m_availableSlots; }
  void setAvaliableSlotCount(int count) { m_availableSlots = count; }

 private:
  // The stall's own members, in the order both its change map and its JSON form write them after
  // the base members.
  template <class Form>
  Form& writeOwnMembers(Form& form) const;

  int m_friendsUpgradeStage = 0;
  int m_cashUpgradeStage = 0;
  int m_availableSlots = 0;
};
