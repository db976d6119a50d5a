// TKShopSlotModel: one sale slot of the roadside stall: the good, its count and price, the slot's
// status and the buyer of a sold batch. Read from the server's slot map, written as the change map
// of object type 18 and as a JSON text.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

// The server sends and receives the same numbers; 0 is no status.
enum tk_kShopSlotStatus {
  kShopSlotStatusEmpty = 1,
  kShopSlotStatusAdvertised = 2,  // on sale, advertised in friends' newspapers
  kShopSlotStatusSold = 3,        // the coins wait to be collected
  kShopSlotStatusOnSale = 4,      // on sale without an advert
};

// How a further slot is unlocked; 1 and 2 equal the price's currency type.
enum tk_kAddMoreCells {
  kAddMoreCellsFriends = 0,
  kAddMoreCellsGems = 1,
  kAddMoreCellsCoins = 2,
};

class TKShopSlotModel : public KWObject {
 public:
  TKShopSlotModel() = default;
  // A non-empty item key also takes the good's visible-from level from the catalogue (0 for a key
  // the catalogue lacks).
  TKShopSlotModel(const std::string& clientId, const std::string& itemKey, uint16_t position, uint16_t quantity,
                  uint32_t price, tk_kShopSlotStatus status, uint32_t createdAt, const std::string& facebookId);

  // "created_at" of a slot map, the one place it is read: -1 when absent, kCreatedAtOutOfRange
  // when it is no unsigned 32-bit time.
  static constexpr int64_t kCreatedAtOutOfRange = -2;
  static int64_t createdAtOf(const KWMap* map);
  // Reads a server slot map key by key; the first rejection answers false and leaves the fields
  // read before it changed. A status outside 1 to 4 or a negative price is rejected too.
  bool populate(KWMap* map);
  // Copies the sale (not the facebook id nor the buyer fields) from another slot; always true.
  bool populate(TKShopSlotModel* other);
  // A new map the caller releases: the slot's change record, without the buyer fields.
  KWMap* getMapR();
  virtual std::string getAsJSON();

  std::string getMetaId() const { return m_itemKey; }
  std::string getClientId() const { return m_clientId; }
  std::string getBuyerKey() const { return m_buyerKey; }
  std::string getBuyerName() const { return m_buyerName; }
  std::string getBuyerFacebookId() const { return m_buyerFacebookId; }
  uint32_t getPrice() const { return m_price; }
  uint16_t getPostion() const { return m_position; }
  uint16_t getQuantity() const { return m_quantity; }
  uint16_t getItemLevel() const { return static_cast<uint16_t>(m_unlockLevel); }
  tk_kShopSlotStatus getStatus() const { return m_status; }
  uint32_t getcreatedAtTime() const { return m_createdAt; }
  // The stored id, or the player's own when it is empty.
  std::string getFacebookId() const;
  void setStatus(tk_kShopSlotStatus status) { m_status = status; }
  // After its coins are collected: the sale's time and buyer go, so that a sold report of it that
  // comes again matches the slot no more.
  void clearSale();

 private:
  int32_t m_unlockLevel = 0;
  std::string m_itemKey;
  std::string m_buyerKey;
  std::string m_clientId;
  std::string m_buyerName;
  std::string m_buyerFacebookId;
  std::string m_facebookId;
  uint32_t m_price = 0;
  uint16_t m_position = 0;
  uint16_t m_quantity = 0;
  tk_kShopSlotStatus m_status = kShopSlotStatusEmpty;
  uint32_t m_createdAt = 0;
};
