// TKCustomerOrderModel: the customer order's server read and map.
#include "TKCustomerOrderModel.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKModelRead.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// A number the map lacks reads 0.
int32_t numberOr0(KWMap* map, const char* key) {
  // The default of -1 marks a missing key, so a stored -1 also becomes 0, while 5 stays 5.
  const int32_t value = map->getIntValueForKey(key, -1);
  return value == -1 ? 0 : value;
}

}  // namespace

// Takes the values as given; the check for missing ids is made only in populate.
TKCustomerOrderModel::TKCustomerOrderModel(const std::string& clientId, const std::string& itemKey,
                                           const std::string& message, tk_kCustomerAvatarType avatarType,
                                           int32_t quantity, int32_t rewardCoins, int32_t rewardXps)
    : m_clientId(clientId),
      m_itemKey(itemKey),
      m_avatarType(avatarType),
      m_message(message),
      m_rewardCoins(rewardCoins),
      m_rewardXps(rewardXps),
      m_quantity(quantity) {}

// Fills the order in place, the two required texts first and the optional fields after them.
// Callers must heed the result, because a refused order can be partly filled.
bool TKCustomerOrderModel::populate(KWMap* map) {
  if (!map) return false;
  if (!TKModelRead::requiredText(map, "cid", m_clientId)) return false;
  // When this one is missing, the client id has already been read and stays set.
  if (!TKModelRead::requiredText(map, "item_meta_id", m_itemKey)) return false;
  m_avatarType = static_cast<tk_kCustomerAvatarType>(numberOr0(map, "avatarType"));
  // The message is optional, so its absence does not fail the read.
  m_message = map->getStringValueForKey("customerMessage", "");
  m_rewardCoins = numberOr0(map, "coins");
  m_rewardXps = numberOr0(map, "xp");
  m_quantity = numberOr0(map, "quantity");
  return true;
}

KWMap* TKCustomerOrderModel::getMapR() const {
  // Writes the same seven keys that populate reads, so a map made here can be read back as long as
  // both ids are filled. The chain builds a new map and release passes it to the caller.
  return TKModelMap()
      .integer("xp", m_rewardXps)
      .integer("coins", m_rewardCoins)
      .integer("quantity", m_quantity)
      .integer("avatarType", static_cast<int32_t>(m_avatarType))
      .text("cid", m_clientId)
      .text("item_meta_id", m_itemKey)
      .text("customerMessage", m_message)
      .release();
}
