// TKItemSaleModel: the player's item sale, kept by the server ("special_item_sale", change set
// type 40): item, quantity and discount, running time, the campaign it belongs to and when the
// player first saw it (-99: not seen; an unseen sale stays active until the newspaper opens).
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKItemSaleModel : public KWObject {
 public:
  static constexpr int32_t kNotSeen = -99;

  TKItemSaleModel() = default;
  // The server form; missing or mistyped keys keep the defaults.
  explicit TKItemSaleModel(KWMap* map);

  bool isActive() const;
  // Seconds left of a seen sale; 0 for an unseen or ended one.
  int32_t getOfferRemainingTime() const;
  // The sale's clock starts now; recorded in the change set.
  void startOfferTime();
  // The sale ended ten seconds ago (after its purchase); recorded.
  void acceptOffer();
  // A new unseen sale of a campaign; recorded.
  void updateOfferValues(int32_t masterExpireTime, int32_t duration, const std::string& itemId, int32_t quantity,
                         int32_t discount);
  // "cid" "1", "discount", "quantity", "item_meta_id", "last_seen_at", "offer_duration",
  // "master_expire_time"; the caller releases it.
  KWMap* getMapR() const;

  int32_t getQuantity() const { return m_quantity; }
  int32_t getDiscount() const { return m_discount; }
  const std::string& getItemId() const { return m_itemId; }
  int32_t getOfferDuration() const { return m_offerDuration; }
  int32_t getLastSeenAt() const { return m_lastSeenAt; }
  int32_t getMasterExpireTime() const { return m_masterExpireTime; }

 private:
  int32_t m_quantity = 0;
  int32_t m_discount = 0;
  std::string m_itemId;
  int32_t m_offerDuration = 0;
  int32_t m_lastSeenAt = kNotSeen;
  int32_t m_masterExpireTime = 0;
};
