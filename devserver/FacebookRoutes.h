// The Facebook routes: a player registers its Facebook id and name (one player per id, one id per
// player), and a friends delta links the players it names as Facebook friends or ends links. A
// Facebook friendship is one row of kind "facebook" in the relations table, between the two
// players whichever way it was made; its row id is the link's social id, which both players see.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "PlayerStore.h"
#include "RelationStore.h"
#include "SocialRoutes.h"

namespace devserver {

class FacebookRoutes {
 public:
  static constexpr const char* kFacebookKind = SocialRoutes::kFacebookKind;
  static constexpr const char* kFriends = SocialRoutes::kFacebookFriends;
  static constexpr const char* kEnded = "ended";
  // The client's relation of a Facebook friend.
  static constexpr int kRelationFacebook = SocialRoutes::kRelationFacebook;
  // Refusals of the registration.
  static constexpr int kOtherFacebookId = 1021;  // this player holds another id
  static constexpr int kFacebookIdTaken = 1022;  // another player holds this id
  static constexpr size_t kMaxIdBytes = 128;
  static constexpr size_t kMaxNameBytes = 256;

  FacebookRoutes(PlayerStore* store, RelationStore* relations) : store_(store), relations_(relations) {}

  static bool handles(const std::string& route) { return route == "register_fb" || route == "social/fbdelta"; }
  SocialAnswer answer(const std::string& route, const std::string& userKey, const rapidjson::Value& body,
                      int64_t now);

 private:
  SocialAnswer registerId(const std::string& userKey, const rapidjson::Value& body);
  SocialAnswer delta(const std::string& userKey, const rapidjson::Value& body, int64_t now);
  // The link of the two players, whichever way it was stored.
  bool findLink(const std::string& a, const std::string& b, Relation* link, bool* found, std::string* error);

  PlayerStore* store_;
  RelationStore* relations_;
};

}  // namespace devserver
