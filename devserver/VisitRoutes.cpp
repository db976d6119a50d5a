// The routes of neighbour visits and farm statistics: a neighbour's game state for a seeker,
// follow, unfollow and like (links in the relations table) and the farm's counts (truck
// deliveries and visits in the counters, follows and likes from the relations). The actor is
// always the signed user.
#include "DevServer.h"
#include "DevServerCall.h"

#include "BotFarms.h"
#include "JsonText.h"
#include "ShopSaleStore.h"

namespace devserver {
namespace {

// Turns each request into work on three stores: store_ for players, states and named counters,
// relations_ for like rows and row lists, social_ for follow links. A handler leaves through
// refuse at the first failed check or store call and through success once everything worked. The
// counter names and link kinds here are shared by the side that writes and the side that reads: a
// delivery or a visit raises the counter that the farm statistics read later, so a name changed
// for one side alone would part the two.
constexpr const char* kFollowKind = SocialRoutes::kFollowKind;
constexpr const char* kLikeKind = "like";
constexpr const char* kFollowStatus = SocialRoutes::kFollowing;
constexpr const char* kLikeStatus = "liked";

// Both counters live in the same store, so the prefix keeps them apart for one player: user "u1"
// has "truck_deliveries:u1" and "player_visits:u1".
std::string deliveriesCounter(const std::string& userKey) { return "truck_deliveries:" + userKey; }
std::string visitsCounter(const std::string& userKey) { return "player_visits:" + userKey; }

// The signer's key as the other routes take it: printable, at most 128 bytes.
bool usableKey(const std::string& key) {
  if (key.empty() || key.size() > 128) return false;
  // Bytes from 128 up are refused whether char is signed or not: as negative values they fail the
  // first test, as large ones the second. Space and 127 fail too, which leaves 33 to 126.
  for (char c : key)
    if (c <= ' ' || c >= 127) return false;
  return true;
}

}  // namespace

// Reads all that the reply needs before it counts the visit, so a request refused on the way
// leaves the counter as it was. The target may be the signer's own farm here, unlike in follow and
// like.
ServerReply DevServer::handleNeighbourState(Call& call, const std::string& targetKey) {
  const std::string seeker = call.query().text("seeker_id");
  if (!usableKey(call.userKey))
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "no usable user key"});
  // Past this check seeker and call.userKey hold the same text, so the link lookups and the
  // own-farm test below may use either.
  if (seeker != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"seeker_id\" is not the signer"});
  Refusal refusal{0, {}};
  Player seekerPlayer;
  if (!ensurePlayer(call, &seekerPlayer, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  Player target;
  std::string error;
  // Bots are put in the store before the lookup, since findPlayer reads them from there like other
  // players. The short circuit spares ordinary keys this step.
  if (BotFarms::isBot(targetKey) && !BotFarms::ensure(&store_, call.now, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot store the bots: " + error});
  if (!store_.findPlayer(targetKey, &target, &error)) {
    // findPlayer returns false both for a missing player and for a failed read. Only the error
    // text tells them apart, so error must still be empty when the call is made.
    if (!error.empty())
      return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the player: " + error});
    return refuse(call.service, call.request, call.userKey, call.now, {kUnknownUser, "no such user"});
  }
  rapidjson::Document state;
  if (!store_.loadState(targetKey, &state, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the state: " + error});
  Relation link;
  bool following = false;
  bool liked = false;
  // A missing link is no failure: it shows in the flag, while a false result means that the read
  // itself failed. Of the like row only its presence is used, so link is not read afterwards.
  if (!social_.isFollowing(seeker, targetKey, &following, &error) ||
      !relations_.find(kLikeKind, seeker, targetKey, &link, &liked, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read links: " + error});
  std::vector<Relation> followers;
  RelationQuery query;
  query.kind = kFollowKind;
  query.to = targetKey;
  query.status = kFollowStatus;  // an ended follow keeps its row (see SocialRoutes)
  // The reply's follow_count is the number of rows that come back, so this limit is also the
  // highest count a farm can show: 100000.
  query.limit = 100000;
  if (!relations_.list(query, &followers, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read links: " + error});
  // The farm was visited once more, unless the player looks at the own farm.
  int64_t visits = 0;
  // The key comparison stands first so that nextCount does not run for the own farm. This is the
  // last step that can refuse; the new total in visits is not part of the reply.
  if (targetKey != seeker && !store_.nextCount(visitsCounter(targetKey), &visits, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot count the visit: " + error});

  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  // A deep copy into the response's allocator, because state owns its own memory and ends with
  // this method. The removals and additions below then change the copy alone. HasMember needs a
  // JSON object here.
  rapidjson::Value data(state, allocator);
  // Another player's vouchers are not the seeker's to see.
  if (data.HasMember("vouchers")) data.RemoveMember("vouchers");
  // AddMember appends without looking for an equal name, so a stored member of the same name has
  // to go first or the reply would carry it twice.
  for (const char* key : {"following", "is_liked", "follow_count"})
    if (data.HasMember(key)) data.RemoveMember(key);
  // 2 marks a bot's farm, which no player follows.
  data.AddMember("following", BotFarms::isBot(targetKey) ? 2 : following ? 1 : 0, allocator);
  data.AddMember("is_liked", liked ? 1 : 0, allocator);
  data.AddMember("follow_count", static_cast<int64_t>(followers.size()), allocator);
  // AddMember moves data into the response and leaves it null, so every change to data must come
  // before this line.
  response.AddMember("data", data, allocator);
  return success(call, &response);
}

// Translates the id in the path to a player key and leaves the rest to handleNeighbourState, which
// makes the signer checks, counts the visit and builds the reply.
ServerReply DevServer::handleNeighbourStateByFacebookId(Call& call) {
  std::string targetKey;
  bool found = false;
  std::string error;
  if (!store_.findPlayerByFacebookId(call.match[1].str(), &targetKey, &found, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot find the player: " + error});
  if (!found) {
    // handleNeighbourState is not reached for an unknown id, so its seeker check is repeated here.
    // A wrong "seeker_id" thus gets kWrongUser whether or not the id belongs to a player.
    if (call.query().text("seeker_id") != call.userKey)
      return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"seeker_id\" is not the signer"});
    return refuse(call.service, call.request, call.userKey, call.now, {kUnknownUser, "no such user"});
  }
  return handleNeighbourState(call, targetKey);
}

namespace {

// The other player of a follow, unfollow or like: present, not the signer.
bool otherPlayer(const std::string& key, const std::string& signer, std::string* reason) {
  if (key.empty()) {
    *reason = "no player named";
    return false;
  }
  if (key == signer) {
    *reason = "a player cannot link to the own farm";
    return false;
  }
  return true;
}

}  // namespace

// The target is looked up before ensurePlayer, so a follow of an unknown player is refused before
// that step is reached. The one player variable serves both calls and its content is not used.
ServerReply DevServer::handleFollow(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string target = JsonText::stringMember(call.body, "cid");
  std::string reason;
  if (!otherPlayer(target, call.userKey, &reason))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, reason});
  Player player;
  std::string error;
  if (!store_.findPlayer(target, &player, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kUnknownUser, "no such user"} : Refusal{kStoreFailed, error});
  if (!ensurePlayer(call, &player, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  // The lambda hands on the result of follow, so a failed link fails the transaction, and the rows
  // it writes are stored together or not at all.
  if (!store_.inTransaction([&](std::string* failure) { return social_.follow(call.userKey, target, call.now, failure); },
                            &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "follow not stored: " + error});
  return success(call, nullptr);
}

// Looks up neither player, unlike handleFollow: an unknown target is not answered with
// kUnknownUser but goes on to unfollow, and a false result from there is reported as a store
// failure.
ServerReply DevServer::handleUnfollow(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string target = JsonText::stringMember(call.body, "cid");
  std::string reason;
  if (!otherPlayer(target, call.userKey, &reason))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, reason});
  std::string error;
  if (!social_.unfollow(call.userKey, target, call.now, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "unfollow not stored: " + error});
  return success(call, nullptr);
}

// Checks the signer with usableKey and the body's "user_id" in place of checkPathUser, because the
// player in this path is the target. Both the target and the signer must pass their player checks
// before the row is saved.
ServerReply DevServer::handleLike(Call& call) {
  if (!usableKey(call.userKey))
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "no usable user key"});
  // The path names the liked farm; the liker is the signer.
  if (JsonText::stringMember(call.body, "user_id") != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"user_id\" is not the signer"});
  const std::string target = call.match[1].str();
  std::string reason;
  if (!otherPlayer(target, call.userKey, &reason))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, reason});
  Player player;
  std::string error;
  if (!store_.findPlayer(target, &player, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kUnknownUser, "no such user"} : Refusal{kStoreFailed, error});
  Refusal refusal{0, {}};
  if (!ensurePlayer(call, &player, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  int64_t id = 0;
  if (!store_.inTransaction(
          [&](std::string* failure) {
            // The row runs from the liker to the liked farm. handleNeighbourState looks it up in
            // that direction and handleFarmStats counts it by its "to" side, so swapping the keys
            // would break both.
            return relations_.save({0, kLikeKind, call.userKey, target, kLikeStatus, call.now}, &id, failure);
          },
          &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "like not stored: " + error});
  return success(call, nullptr);
}

// Needs a usable signer but no tie between signer and target, so one player may read another's
// counts as well as the own ones. It only reads: countValue is used where the visit and delivery
// routes call nextCount.
ServerReply DevServer::handleFarmStats(Call& call) {
  if (!usableKey(call.userKey))
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "no usable user key"});
  const std::string target = call.match[1].str();
  Player player;
  std::string error;
  if (!store_.findPlayer(target, &player, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kUnknownUser, "no such user"} : Refusal{kStoreFailed, error});
  int64_t deliveries = 0;
  int64_t visits = 0;
  std::vector<Relation> follows;
  std::vector<Relation> likes;
  RelationQuery query;
  // One query serves both lists: the target and the limit stay, while kind and status are set anew
  // for each.
  query.to = target;
  query.limit = 100000;
  query.kind = kFollowKind;
  query.status = kFollowStatus;
  int64_t revenue = 0;
  // The chain stops at the first read that fails, so error keeps the text of that read and the
  // later ones are not tried.
  bool read = store_.countValue(deliveriesCounter(target), &deliveries, &error) &&
              store_.countValue(ShopSaleStore::revenueCounter(target), &revenue, &error) &&
              store_.countValue(visitsCounter(target), &visits, &error) && relations_.list(query, &follows, &error);
  query.kind = kLikeKind;
  // The follow status must not stay in the query, since like rows are saved with a status of their
  // own.
  query.status.clear();
  read = read && relations_.list(query, &likes, &error);
  if (!read) return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot count: " + error});

  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  rapidjson::Value stats(rapidjson::kObjectType);
  // The names speak of "most" and "max", but the values are this one farm's current counters, not
  // a comparison between farms or days.
  stats.AddMember("most_truck_deliveries", deliveries, allocator);
  stats.AddMember("most_player_visits", visits, allocator);
  stats.AddMember("max_shop_revenue", revenue, allocator);
  stats.AddMember("follow_count", static_cast<int64_t>(follows.size()), allocator);
  stats.AddMember("likes_count", static_cast<int64_t>(likes.size()), allocator);
  response.AddMember("farm_stats", stats, allocator);
  return success(call, &response);
}

// The signer must match both the path and the body's "user_id". Nothing else in the body is read
// and each accepted request raises the counter, so the same delivery sent twice is counted twice.
ServerReply DevServer::handleTruckDelivery(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  if (JsonText::stringMember(call.body, "user_id") != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"user_id\" is not the signer"});
  Player player;
  if (!ensurePlayer(call, &player, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  int64_t count = 0;
  std::string error;
  if (!store_.nextCount(deliveriesCounter(call.userKey), &count, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "delivery not counted: " + error});
  return success(call, nullptr);
}

}  // namespace devserver
