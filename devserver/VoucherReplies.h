// The player's voucher records as replies carry them: the connect reply's list and a post
// reply's list while a record is newer than the stored "vouchers_ts".
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "PlayerStore.h"

namespace devserver {

class VoucherReplies {
 public:
  // Every record the player received, oldest first, as maps of "receiver_id", "amount",
  // "sender_id", "sender_name" and "ts".
  static bool list(PlayerStore& store, const std::string& userKey, rapidjson::Value* records,
                   rapidjson::Document::AllocatorType& allocator, std::string* error);
  // Adds "vouchers" to the post reply's updates when a record is newer than the user's stored
  // "vouchers_ts".
  static bool addWhenNewer(PlayerStore& store, const std::string& userKey, rapidjson::Value* updates,
                           rapidjson::Document::AllocatorType& allocator, std::string* error);
};

}  // namespace devserver
