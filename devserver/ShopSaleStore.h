// Sales from one player's roadside stall to another, in the player store's "shop_sales" table:
// the seller's slot (by its "cid") marked sold to a buyer, and whether the seller's post replies
// have told of it. The slot itself stays a record of the seller's "shop_items".
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "PlayerStore.h"

namespace devserver {

class ShopSaleStore {
 public:
  // Slot statuses of the stall, as the client sends them.
  static constexpr int kOnSaleAdvertised = 2;
  static constexpr int kSold = 3;
  static constexpr int kOnSale = 4;
  // The refusals of a purchase of a slot no longer on sale, and of a cancel of a sold one.
  static constexpr int kAlreadySold = 1005;
  static constexpr int kSoldBeforeCancel = 1004;

  explicit ShopSaleStore(PlayerStore* store) : store_(store) {}

  // The owner's stored slot of that cid; found is false for none. Inside a transaction's work.
  bool findSlot(const std::string& ownerKey, const std::string& clientId, rapidjson::Document* slot, bool* found,
                std::string* error);
  // Marks the seller's slot sold to the buyer (status 3 with the buyer's id, name and Facebook id),
  // keeps the sale for the seller's next post reply and raises the seller's largest revenue to
  // the slot's price when that is more. Inside a transaction's work.
  bool markSold(const std::string& sellerKey, rapidjson::Document* slot, const std::string& buyerKey,
                const std::string& buyerName, const std::string& buyerFacebookId, int64_t now, std::string* error);
  // Drops from the post's "shop_items" the records that would put a slot sold meanwhile back on
  // sale (the same sale, by its "created_at", as an on-sale status): the seller's device had not
  // heard of the sale when it changed the slot. Inside a transaction's work, before the post.
  bool keepSold(const std::string& sellerKey, rapidjson::Value* post, std::string* error);
  // The seller's sold slots not yet told, as stored, now marked told. Inside a transaction's work.
  bool takeUndelivered(const std::string& sellerKey, rapidjson::Document* slots, std::string* error);
  // The name of the seller's largest revenue from one sale, in the player store's counters.
  static std::string revenueCounter(const std::string& sellerKey) { return "max_shop_revenue:" + sellerKey; }

 private:
  PlayerStore* store_;
};

}  // namespace devserver
