// TKShopSlotModel: the slot's server read, change map and JSON text.
#include "TKShopSlotModel.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

// Moves a sale slot between the server's slot map, the change map and a JSON text. populate checks
// the map key by key and can stop halfway, so callers must look at its answer before they use the
// slot. getMapR adds the stall's id and the player's name from the shared game state at the time
// of the call, while getAsJSON writes only what the slot itself holds, with nearly every number as
// quoted text.
std::string numberText(int64_t number) { return std::to_string(number); }

// 0 fails here, and populate uses 0 for an absent status, so a slot map without one is rejected.
bool isStatus(int32_t value) { return value >= kShopSlotStatusEmpty && value <= kShopSlotStatusOnSale; }

std::string playerFacebookId() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getFacebookId() : std::string();
}

}  // namespace

TKShopSlotModel::TKShopSlotModel(const std::string& clientId, const std::string& itemKey, uint16_t position,
                                 uint16_t quantity, uint32_t price, tk_kShopSlotStatus status, uint32_t createdAt,
                                 const std::string& facebookId)
    : m_itemKey(itemKey),
      m_clientId(clientId),
      m_facebookId(facebookId),
      m_price(price),
      m_position(position),
      m_quantity(quantity),
      m_status(status),
      m_createdAt(createdAt) {
  if (itemKey.empty()) return;
  // A key whose catalogue object is no VGProduct leaves the level at 0.
  if (auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(itemKey)))
    m_unlockLevel = product->getVisibleFromLevel();
}

// A null map counts as an absent key. The 64-bit read lets the range be checked before narrowing:
// 4294967295 is returned as it is, while 4294967296 or -5 gives -2.
int64_t TKShopSlotModel::createdAtOf(const KWMap* map) {
  const int64_t createdAt = map ? map->getLongLongValueForKey("created_at", -1) : -1;
  if (createdAt == -1) return -1;
  if (createdAt < 0 || createdAt > static_cast<int64_t>(UINT32_MAX)) return kCreatedAtOutOfRange;
  return createdAt;
}

bool TKShopSlotModel::populate(KWMap* map) {
  if (!map) return false;
  if (!TKModelRead::requiredText(map, "meta_id", m_itemKey)) return false;
  // A missing position does not reject the slot: -1 narrowed to 16 bits is stored as 65535. The
  // quantity below behaves alike.
  m_position = static_cast<uint16_t>(map->getIntValueForKey("position", -1));
  const int32_t price = map->getIntValueForKey("price", -1);
  if (price < 0) return false;
  m_price = static_cast<uint32_t>(price);
  if (!TKModelRead::requiredText(map, "cid", m_clientId)) return false;
  m_facebookId = map->getStringValueForKey("facebook_id", "");
  m_unlockLevel = map->getIntValueForKey("unlock_level", -1);
  if (m_unlockLevel == -1) return false;
  m_quantity = static_cast<uint16_t>(map->getIntValueForKey("quantity", -1));
  const int64_t createdAt = createdAtOf(map);
  if (createdAt == kCreatedAtOutOfRange) return false;
  // An absent time is accepted and stored as 0, the value clearSale leaves too.
  m_createdAt = createdAt == -1 ? 0 : static_cast<uint32_t>(createdAt);
  const int32_t status = map->getIntValueForKey("status", 0);
  if (!isStatus(status)) return false;
  m_status = static_cast<tk_kShopSlotStatus>(status);
  // Buyer keys are read for a sold slot only; with another status the three buyer members keep
  // what they held.
  if (m_status != kShopSlotStatusSold) return true;
  if (!TKModelRead::requiredText(map, "buyer_id", m_buyerKey)) return false;
  m_buyerName = map->getStringValueForKey("buyer_name", "");
  m_buyerFacebookId = map->getStringValueForKey("buyer_facebook_id", "");
  return true;
}

// Null changes nothing and still answers true, so the result does not tell whether anything was
// copied.
bool TKShopSlotModel::populate(TKShopSlotModel* other) {
  if (!other) return true;
  m_price = other->m_price;
  m_itemKey = other->m_itemKey;
  m_status = other->m_status;
  m_position = other->m_position;
  m_quantity = other->m_quantity;
  m_clientId = other->m_clientId;
  m_unlockLevel = other->m_unlockLevel;
  m_createdAt = other->m_createdAt;
  return true;
}

// Status, item, price and quantity stay; the caller changes the status through setStatus.
void TKShopSlotModel::clearSale() {
  m_createdAt = 0;
  m_buyerKey.clear();
  m_buyerName.clear();
  m_buyerFacebookId.clear();
}

// The fallback is looked up at each call and not stored, so getMapR can send the player's id while
// getAsJSON writes an empty one.
std::string TKShopSlotModel::getFacebookId() const { return m_facebookId.empty() ? playerFacebookId() : m_facebookId; }

KWMap* TKShopSlotModel::getMapR() {
  TKGameState* state = TKGameState::sharedGameState();
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  // Without a manager, stall or user the matching keys are still written, with empty text.
  TKRoadsideShop* stall = shops ? shops->getRoadSideShopModel() : nullptr;
  TKUser* user = state->getUser();
  return TKModelMap()
      .text("meta_id", m_itemKey)
      .integer("price", static_cast<int32_t>(m_price))
      .text("cid", m_clientId)
      .integer("position", m_position)
      .integer("unlock_level", m_unlockLevel)
      .integer("quantity", m_quantity)
      .integer("status", static_cast<int32_t>(m_status))
      .longInteger("created_at", static_cast<int32_t>(m_createdAt))
      .text("facebook_id", getFacebookId())
      .text("shop_id", stall ? stall->getClientId() : std::string())
      .text("user_name", user ? user->getUserName() : std::string())
      .release();
}

// The keys differ from those populate reads: the level is "item_level" here but "unlock_level"
// there, so a map with these keys would be rejected.
std::string TKShopSlotModel::getAsJSON() {
  return TKModelJson()
      .text("cid", m_clientId)
      .text("meta_id", m_itemKey)
      .unsignedInteger("position", m_position)
      .text("quantity", numberText(m_quantity))
      .text("price", numberText(m_price))
      .text("item_level", numberText(m_unlockLevel))
      .text("created_at", numberText(m_createdAt))
      .text("status", numberText(m_status))
      .text("facebook_id", m_facebookId)
      .text("buyer_key", m_buyerKey)
      .text("buyer_name", m_buyerName)
      .close();
}
