// The multiple-invite route: the signer takes the invite codes of "invite_code" at once, as the
// friend import sends the codes of the players it found. Each code of another player not linked
// to the signer yet becomes one "gamefriend" row, as the invite route stores it; unknown codes,
// the signer's own code and players linked already are skipped, and the answer is a success.
#include "DevServer.h"
#include "DevServerCall.h"

#include <string>

namespace devserver {

ServerReply DevServer::handleMultipleInvite(Call& call) {
  Refusal refusal{0, {}};
  Player player;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &player, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  auto codes = call.body.IsObject() ? call.body.FindMember("invite_code") : call.body.MemberEnd();
  if (!call.body.IsObject() || codes == call.body.MemberEnd() || !codes->value.IsArray())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "\"invite_code\" is no list"});

  std::string error;
  // One transaction, so a code listed twice or sent twice at once stores one link.
  const bool stored = store_.inTransaction(
      [&](std::string* failure) {
        for (const rapidjson::Value& code : codes->value.GetArray()) {
          if (!code.IsString()) continue;
          std::string owner;
          bool found = false;
          if (!store_.findPlayerByInviteCode(std::string(code.GetString(), code.GetStringLength()), &owner, &found,
                                             failure))
            return false;
          if (!found || owner == call.userKey) continue;
          bool linked = false;
          if (!invites_.linked(call.userKey, owner, &linked, failure)) return false;
          if (linked) continue;
          int64_t id = 0;
          if (!relations_.save({0, SocialRoutes::kGameFriendKind, call.userKey, owner, SocialRoutes::kGameFriends,
                                call.now},
                               &id, failure))
            return false;
        }
        return true;
      },
      &error);
  if (!stored)
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "invites not stored: " + error});
  return success(call, nullptr);
}

}  // namespace devserver
