// The invite route: a player takes another player's invite code, which links the two as game
// friends: one row of kind "gamefriend" in the relations table, from the player who took the code
// to its owner, which the taker lists as relation 7 and the owner as 8, and the unfriend route ends.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "PlayerStore.h"
#include "RelationStore.h"
#include "SocialRoutes.h"

namespace devserver {

class InviteRoutes {
 public:
  // Refusals the client tells apart.
  static constexpr int kInvalidCode = 1019;   // no player holds the code, or it is the player's own
  static constexpr int kAlreadyLinked = 1020;  // the two are game or Facebook friends already

  // The stores and the social routes are the server's own and outlive this view of them.
  InviteRoutes(PlayerStore* store, RelationStore* relations, SocialRoutes* social)
      : store_(store), relations_(relations), social_(social) {}

  static bool handles(const std::string& route) { return route == "social/invite"; }
  // The signed player takes the code of the body's "invite_code": {"user_name": the owner's name}.
  SocialAnswer answer(const std::string& userKey, const rapidjson::Value& body, int64_t now);
  // Whether a game friendship (either way) or a Facebook friendship joins the two now.
  bool linked(const std::string& a, const std::string& b, bool* found, std::string* error);

 private:
  PlayerStore* store_;
  RelationStore* relations_;
  SocialRoutes* social_;
};

}  // namespace devserver
