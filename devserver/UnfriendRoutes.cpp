// The unfriend route: the signer ends its game friendship with "friend_id". Every game-friend
// link between the two players, either way, is kept with status "unfriended", so the other
// player's next social changes carry it (relation 5, taken by no list). A stranger, an unknown
// player or oneself is refused.
#include "DevServer.h"
#include "DevServerCall.h"

#include <utility>

#include "JsonText.h"

namespace devserver {

ServerReply DevServer::handleUnfriend(Call& call) {
  Refusal refusal{0, {}};
  Player player;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &player, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string friendKey = JsonText::stringMember(call.body, "friend_id");
  if (friendKey.empty() || friendKey == call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "\"friend_id\" must name another player"});
  Player other;
  std::string error;
  if (!store_.findPlayer(friendKey, &other, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kUnknownUser, "no such user"} : Refusal{kStoreFailed, error});

  bool ended = false;
  const bool stored = store_.inTransaction(
      [&](std::string* failure) {
        for (const auto& [from, to] : {std::pair{call.userKey, friendKey}, std::pair{friendKey, call.userKey}}) {
          Relation link;
          bool found = false;
          if (!relations_.find(SocialRoutes::kGameFriendKind, from, to, &link, &found, failure)) return false;
          if (!found || link.status != SocialRoutes::kGameFriends) continue;
          int64_t id = 0;
          if (!relations_.save({0, SocialRoutes::kGameFriendKind, from, to, SocialRoutes::kUnfriended, call.now}, &id,
                               failure))
            return false;
          ended = true;
        }
        return true;
      },
      &error);
  if (!stored)
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "unfriend not stored: " + error});
  if (!ended)
    return refuse(call.service, call.request, call.userKey, call.now, {kNotGameFriend, "not a game friend"});
  return success(call, nullptr);
}

}  // namespace devserver
