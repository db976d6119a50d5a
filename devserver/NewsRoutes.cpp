// The newspaper route: the adverts a player may see, taken from the stalls of the player's
// friends (follows either way and Facebook friends in force): each of their slots on sale with an
// advert (status 2) becomes one advert with the seller's id, name and Facebook id.
#include "DevServer.h"
#include "DevServerCall.h"

#include <set>
#include <vector>

#include "JsonText.h"
#include "ShopRoutes.h"

namespace devserver {
namespace {

// A slot on sale whose seller advertised it in friends' newspapers.
constexpr int64_t kAdvertisedStatus = 2;

// A text such as "2" or a fraction such as 2.5 yields the fallback, just like a missing member.
// The value must be an object, as FindMember requires.
int64_t intMember(const rapidjson::Value& object, const char* key, int64_t fallback) {
  auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsInt64() ? found->value.GetInt64() : fallback;
}

void addText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  // The key is kept as a bare pointer, so it must outlive the document, as the string literals
  // passed here do. The text is copied into the allocator and may go away afterwards.
  object->AddMember(rapidjson::StringRef(key), rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
}

}  // namespace

// The players linked to the player by a follow or a Facebook friendship in force, in link order.
bool DevServer::newspaperSellers(const std::string& userKey, std::vector<std::string>* sellers, std::string* error) {
  struct Link {
    const char* kind;
    const char* status;
  };
  const Link links[] = {{SocialRoutes::kFollowKind, SocialRoutes::kFollowing},
                        {SocialRoutes::kFacebookKind, SocialRoutes::kFacebookFriends}};
  // The set drops repeats across the four queries, while the vector keeps the order of first
  // finding. If A follows B and B follows A, two rows name B but B is listed once.
  std::set<std::string> seen;
  for (const Link& link : links) {
    for (bool outgoing : {true, false}) {
      RelationQuery query;
      query.kind = link.kind;
      query.status = link.status;
      (outgoing ? query.from : query.to) = userKey;
      // The cap applies to each of the four queries separately.
      query.limit = 100000;
      std::vector<Relation> found;
      if (!relations_.list(query, &found, error)) return false;
      for (const Relation& relation : found) {
        // The player stands at the "from" end of outgoing rows and at the "to" end of incoming
        // ones, so the other end is the friend.
        const std::string& other = outgoing ? relation.to : relation.from;
        if (other != userKey && seen.insert(other).second) sellers->push_back(other);
      }
    }
  }
  return true;
}

ServerReply DevServer::handleNews(Call& call) {
  Refusal refusal{0, {}};
  Player signer;
  // ensurePlayer runs only once the path check has passed, and both report through the same
  // refusal.
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &signer, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  std::vector<std::string> sellers;
  std::string error;
  if (!newspaperSellers(call.userKey, &sellers, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read links: " + error});

  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  rapidjson::Value adverts(rapidjson::kArrayType);
  for (const std::string& seller : sellers) {
    rapidjson::Document state;
    // Just the two sections needed are loaded. A failed read for one seller refuses the whole
    // request instead of leaving that seller out.
    if (!store_.loadSections(seller, {"user", "shop_items"}, &state, &error))
      return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the state: " + error});
    // Declared inside the loop, so one seller's name can never carry over to the next.
    std::string name, facebookId;
    auto user = state.IsObject() ? state.FindMember("user") : state.MemberEnd();
    if (state.IsObject() && user != state.MemberEnd() && user->value.IsObject()) {
      name = JsonText::stringMember(user->value, "user_name");
      facebookId = JsonText::stringMember(user->value, "facebook_id");
    }
    rapidjson::Document slots;
    ShopRoutes::itemsOf(state, &slots);
    for (const rapidjson::Value& slot : slots.GetArray()) {
      // A slot without a whole-number status reads as 0, which is not the advertised status, and
      // is skipped.
      if (!slot.IsObject() || intMember(slot, "status", 0) != kAdvertisedStatus) continue;
      const std::string metaId = JsonText::stringMember(slot, "meta_id");
      const int64_t price = intMember(slot, "price", -1);
      // The fallback of -1 makes a missing price fail the same test as a negative one, while a
      // price of 0 is kept. A missing quantity does not drop the slot; it is sent as 0.
      if (metaId.empty() || price < 0) continue;
      rapidjson::Value advert(rapidjson::kObjectType);
      advert.AddMember("price", price, allocator);
      advert.AddMember("quantity", intMember(slot, "quantity", 0), allocator);
      addText(&advert, "meta_id", metaId, allocator);
      addText(&advert, "user_id", seller, allocator);
      // The name in the seller's "user" section wins, and the slot's own copy serves only when
      // that is empty. The Facebook id below follows the same rule.
      addText(&advert, "user_name", name.empty() ? JsonText::stringMember(slot, "user_name") : name, allocator);
      addText(&advert, "facebook_id", facebookId.empty() ? JsonText::stringMember(slot, "facebook_id") : facebookId,
              allocator);
      // PushBack moves the advert into the array and leaves the local value null, so all members
      // must be added before it.
      adverts.PushBack(advert, allocator);
    }
  }
  // With no sellers or no adverts, "newspaper" is still sent, as an empty list.
  response.AddMember("newspaper", adverts, allocator);
  return success(call, &response);
}

}  // namespace devserver
