// The invite route's checks and the link it stores.
#include "InviteRoutes.h"

namespace devserver {
namespace {

SocialAnswer refusal(int code, const std::string& reason) {
  SocialAnswer answer;
  answer.code = code;
  answer.reason = reason;
  return answer;
}

}  // namespace

// The return value tells only whether the relations could be read; the finding itself is in
// *found. Up to four lookups are made, two kinds in two directions, and the first link in force
// ends the search.
bool InviteRoutes::linked(const std::string& a, const std::string& b, bool* found, std::string* error) {
  *found = false;
  const struct {
    const char* kind;
    const char* status;
  } kLinks[] = {{SocialRoutes::kGameFriendKind, SocialRoutes::kGameFriends},
                {SocialRoutes::kFacebookKind, SocialRoutes::kFacebookFriends}};
  for (const auto& link : kLinks) {
    for (const auto& pair : {std::make_pair(a, b), std::make_pair(b, a)}) {
      Relation relation;
      bool exists = false;
      if (!relations_->find(link.kind, pair.first, pair.second, &relation, &exists, error)) return false;
      // A row alone is not enough: one with another status is passed over and the search goes on.
      if (exists && relation.status == link.status) {
        *found = true;
        return true;
      }
    }
  }
  return true;
}

SocialAnswer InviteRoutes::answer(const std::string& userKey, const rapidjson::Value& body, int64_t now) {
  auto code = body.IsObject() ? body.FindMember("invite_code") : body.MemberEnd();
  if (!body.IsObject() || code == body.MemberEnd() || !code->value.IsString())
    return refusal(1400, "\"invite_code\" is no text");
  const std::string inviteCode(code->value.GetString(), code->value.GetStringLength());

  SocialAnswer answer;
  std::string error;
  // The checks and the link are one transaction, so two takes of one pair store one link.
  const bool done = store_->inTransaction(
      [&](std::string* failure) {
        std::string owner;
        bool found = false;
        if (!store_->findPlayerByInviteCode(inviteCode, &owner, &found, failure)) return false;
        // A refusal returns true, because the store worked and nothing was written; false is kept
        // for store failures, which become code 1500 below. The two cases share one code and
        // differ in the reason text.
        if (!found || owner == userKey) {
          answer = refusal(kInvalidCode, found ? "the code is the player's own" : "no player holds the code");
          return true;
        }
        std::string name, facebookId;
        int64_t level = 0;
        // Read before the link check because both the "linked already" refusal and the success
        // reply carry the owner's name.
        social_->userFacts(owner, &name, &level, &facebookId);
        bool already = false;
        if (!linked(userKey, owner, &already, failure)) return false;
        if (already) {
          answer = refusal(kAlreadyLinked, "the players are linked already");
          auto& allocator = answer.response.GetAllocator();
          rapidjson::Value action(rapidjson::kObjectType);
          action.AddMember("user_name", rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator), allocator);
          answer.response.AddMember("action_data", action, allocator);
          // Set because this refusal fills the response as well, with the owner's name under
          // "action_data".
          answer.refusalHasResponse = true;
          return true;
        }
        int64_t id = 0;
        // The order of the keys matters: the taker comes first and the owner second, while
        // linked() finds the row from either side.
        if (!relations_->save({0, SocialRoutes::kGameFriendKind, userKey, owner, SocialRoutes::kGameFriends, now}, &id,
                              failure))
          return false;
        auto& allocator = answer.response.GetAllocator();
        answer.response.AddMember("user_name", rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator), allocator);
        return true;
      },
      &error);
  // Whatever the lambda had put into the answer is dropped here, so a reply never reports a link
  // whose transaction failed.
  if (!done) return refusal(1500, "the invite was not stored: " + error);
  return answer;
}

}  // namespace devserver
