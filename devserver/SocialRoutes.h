// The social routes: each player's links (follows, Facebook and game friends, both ways) paged by cursor, their changes
// since a time, the levels of named players, who of them needs help, who helped the player,
// follow and unfollow, and whether a player's links changed since its last post. A follow is one
// row of kind "follow" in the relations table, from the follower to the followed player; its
// row id is the link's social id, which both players see.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "PlayerStore.h"
#include "QueryParameters.h"
#include "RelationStore.h"

namespace devserver {

// What a social route answers: code 200 with the response, or a refusal with its reason (and,
// for a refused follow, a response of its own).
struct SocialAnswer {
  int code = 200;
  std::string reason;
  rapidjson::Document response{rapidjson::kObjectType};
  bool refusalHasResponse = false;
};

class SocialRoutes {
 public:
  // Relation codes of the links as the client stores them.
  enum LinkRelation : int {
    kRelationBot = 0,         // one of the game's bots, listed for a player without links
    kRelationFollowing = 3,   // the player follows the linked player
    kRelationFollower = 4,    // the linked player follows the player
    kRelationUnfollowed = 5,  // a link that ended; no list of the client takes it
    kRelationFacebook = 1,    // a Facebook friend, both ways
    kRelationGameFriend = 7,     // a game friend whose invite code the player took
    kRelationInvitedFriend = 8,  // a game friend who took the player's invite code
  };
  static constexpr const char* kFollowKind = "follow";
  static constexpr const char* kFollowing = "following";
  static constexpr const char* kUnfollowed = "unfollowed";
  // Facebook friendships (see FacebookRoutes) are listed with the follows.
  static constexpr const char* kFacebookKind = "facebook";
  static constexpr const char* kFacebookFriends = "friends";
  // Game friendships (see UnfriendRoutes) are listed too, in force while "friends", ended when
  // "unfriended".
  static constexpr const char* kGameFriendKind = "gamefriend";
  static constexpr const char* kGameFriends = kFacebookFriends;
  static constexpr const char* kUnfriended = "unfriended";
  static constexpr int kDefaultPageSize = 50;
  static constexpr int kMaxHelpers = 20;
  // Codes of the social refusals.
  static constexpr int kCannotFollow = 1026;
  static constexpr int kUnknownPlayer = 1003;

  // Both stores are the server's own and outlive this view of them.
  SocialRoutes(PlayerStore* store, RelationStore* relations) : store_(store), relations_(relations) {}

  void setPageSize(int size) { pageSize_ = size > 0 ? size : kDefaultPageSize; }

  // One social route of the signed player: route is the path after "user/<key>/" (the route
  // table has checked the method).
  SocialAnswer answer(const std::string& route, const std::string& userKey, const QueryParameters& query,
                      const rapidjson::Value& body, int64_t now);

  // Starts or ends the follow from one player to another.
  bool follow(const std::string& follower, const std::string& followed, int64_t now, std::string* error);
  bool unfollow(const std::string& follower, const std::string& followed, int64_t now, std::string* error);
  // Whether the seeker follows the target now.
  bool isFollowing(const std::string& seeker, const std::string& target, bool* following, std::string* error);

  // Inside a post's transaction: whether a link of the player changed at or after its previous
  // post (times are whole seconds, so a change of that same second counts), and records this
  // post's time.
  bool takeLinkChange(const std::string& userKey, int64_t now, bool* changed, std::string* error);

  // The stored user record's name, level and Facebook id; false when the player has none.
  bool userFacts(const std::string& userKey, std::string* name, int64_t* level, std::string* facebookId);

 private:
  SocialAnswer links(const std::string& userKey, const QueryParameters& query, bool changesOnly);
  // The bots' entries, for a player without links (and not a bot itself).
  void addBots(const std::string& userKey, rapidjson::Value* users, rapidjson::Document::AllocatorType& allocator);
  SocialAnswer levels(const rapidjson::Value& body);
  SocialAnswer needy(const rapidjson::Value& body);
  SocialAnswer helpers(const std::string& userKey);
  SocialAnswer followRoute(const std::string& userKey, const rapidjson::Value& body, int64_t now, bool start);
  // A listed player: "cid", "user_name", "level" and "facebook_id" (empty or 0 when unknown).
  rapidjson::Value userEntry(const std::string& userKey, rapidjson::Document::AllocatorType& allocator);

  PlayerStore* store_;
  RelationStore* relations_;
  int pageSize_ = kDefaultPageSize;
};

}  // namespace devserver
