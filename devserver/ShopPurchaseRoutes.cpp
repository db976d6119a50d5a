// The routes of buying from another player's roadside stall and of cancelling an own sale. Each
// applies the signer's changes the body carries as a post does, in the transaction of its own
// write; "social_data" names the slot ("cid"), the stall ("shop_id"), the seller ("seller_id",
// purchases only) and the signer ("user_id"). The seller learns of a sale in the reply of its next
// game-state post.
#include "DevServer.h"
#include "DevServerCall.h"

#include "JsonText.h"

namespace devserver {
namespace {

// Answers a purchase from another player's stall and the cancel of an own sale, each built around
// one applyPost call. Both handlers check the path's user and the "social_data" members first,
// then give applyPost a callback that looks at the stored slot and can make the post fail. When
// the slot's status is the reason, the callback sets a local flag, and the handler then answers
// with the sale's own refusal code instead of applyPost's reply. A purchase writes the sold slot
// inside its callback, while a cancel adds the slot's removal to the body beforehand and only
// checks in the callback.
const rapidjson::Value* socialData(const rapidjson::Value& body) {
  if (!body.IsObject()) return nullptr;
  auto found = body.FindMember("social_data");
  return found != body.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
}

// A missing or non-integer status reads as 0. That is none of the stall's statuses 2, 3 and 4, so
// such a slot can neither be bought nor count as sold.
int statusOf(const rapidjson::Value& slot) {
  auto found = slot.FindMember("status");
  return found != slot.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

}  // namespace

ServerReply DevServer::handleShopPurchase(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const rapidjson::Value* social = socialData(call.body);
  const std::string clientId = social ? JsonText::stringMember(*social, "cid") : std::string();
  const std::string seller = social ? JsonText::stringMember(*social, "seller_id") : std::string();
  if (clientId.empty() || seller.empty())
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "\"social_data\" needs the slot's \"cid\" and the \"seller_id\""});
  // The buyer is the signer, whatever the body says.
  if (JsonText::stringMember(*social, "user_id", call.userKey) != call.userKey || seller == call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kWrongUser, "the buyer must be the signer and the seller another player"});
  Player sellerRecord;
  std::string error;
  if (!store_.findPlayer(seller, &sellerRecord, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kWrongUser, "the seller is no player"}
                                : Refusal{kStoreFailed, "cannot read the seller: " + error});

  // A purchase sent again after its answer was lost finds its slot sold to this buyer: the first
  // was taken with the buyer's changes, so this one is answered as taken and applies nothing
  // (its changes may be older than the buyer's posts since). The buyer's requests run one at a
  // time, so no purchase of this buyer is under way meanwhile.
  {
    rapidjson::Document slot;
    bool found = false;
    if (!store_.inTransaction(
            [&](std::string* failure) { return shopSales_.findSlot(seller, clientId, &slot, &found, failure); },
            &error, false))
      return refuse(call.service, call.request, call.userKey, call.now,
                    {kStoreFailed, "cannot read the slot: " + error});
    if (found && statusOf(slot) == ShopSaleStore::kSold && JsonText::stringMember(slot, "buyer_id") == call.userKey) {
      rapidjson::Document response(rapidjson::kObjectType);
      rapidjson::Value updates(rapidjson::kObjectType);
      updates.AddMember("server_time", call.now, response.GetAllocator());
      response.AddMember("server_updates", updates, response.GetAllocator());
      return success(call, &response);
    }
  }

  rapidjson::Document buyerState;
  std::string buyerFacebookId;
  if (store_.loadSections(call.userKey, {"user"}, &buyerState, &error)) {
    auto user = buyerState.FindMember("user");
    if (user != buyerState.MemberEnd()) buyerFacebookId = JsonText::stringMember(user->value, "facebook_id");
  }
  const std::string buyerName = storedUserName(call.userKey);
  bool notOnSale = false;
  PostExtras extras;
  // The slot, its price and its seller are the stored record's, not the body's.
  extras.alsoStore = [&](std::string* failure) {
    rapidjson::Document slot;
    bool found = false;
    if (!shopSales_.findSlot(seller, clientId, &slot, &found, failure)) return false;
    const int status = found ? statusOf(slot) : 0;
    if (status != ShopSaleStore::kOnSaleAdvertised && status != ShopSaleStore::kOnSale) {
      notOnSale = true;
      *failure = "the slot is not on sale";
      return false;
    }
    return shopSales_.markSold(seller, &slot, call.userKey, buyerName, buyerFacebookId, call.now, failure);
  };
  ServerReply reply = applyPost(call, extras);
  if (notOnSale)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {ShopSaleStore::kAlreadySold, "the slot is no longer on sale"});
  return reply;
}

ServerReply DevServer::handleShopCancel(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const rapidjson::Value* social = socialData(call.body);
  const std::string clientId = social ? JsonText::stringMember(*social, "cid") : std::string();
  if (clientId.empty())
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "\"social_data\" needs the slot's \"cid\""});
  if (JsonText::stringMember(*social, "user_id", call.userKey) != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "the seller must be the signer"});

  // The slot goes after the body's own changes, in the same merge.
  if (!call.body.HasMember("delete_data")) call.body.AddMember("delete_data", rapidjson::Value(rapidjson::kObjectType), call.body.GetAllocator());
  // The member exists by now, if only as an empty object. A value of another type is refused, not
  // overwritten.
  rapidjson::Value& removals = call.body["delete_data"];
  if (!removals.IsObject())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "\"delete_data\" is no object"});
  auto& allocator = call.body.GetAllocator();
  if (!removals.HasMember("shop_items")) removals.AddMember("shop_items", rapidjson::Value(rapidjson::kArrayType), allocator);
  rapidjson::Value& slots = removals["shop_items"];
  if (!slots.IsArray())
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "removals of \"shop_items\" are no list"});
  rapidjson::Value id(rapidjson::kObjectType);
  id.AddMember("cid", rapidjson::Value(clientId.c_str(), allocator), allocator);
  // Removals that the body already lists are kept: a list with the cid "a1" and a cancel of "a7"
  // make a list of both.
  slots.PushBack(id, allocator);

  bool sold = false;
  PostExtras extras;
  extras.alsoStore = [&](std::string* failure) {
    rapidjson::Document slot;
    bool found = false;
    // Only status 3 stops the cancel. A slot that is not found passes, so cancelling one that is
    // already gone is not refused here.
    if (!shopSales_.findSlot(call.userKey, clientId, &slot, &found, failure)) return false;
    if (found && statusOf(slot) == ShopSaleStore::kSold) {
      sold = true;
      *failure = "the slot was sold";
      return false;
    }
    return true;
  };
  ServerReply reply = applyPost(call, extras);
  if (sold)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {ShopSaleStore::kSoldBeforeCancel, "the slot was sold before the cancel"});
  return reply;
}

}  // namespace devserver
