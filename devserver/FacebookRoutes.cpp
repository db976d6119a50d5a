// The Facebook routes' checks, stores and replies.
#include "FacebookRoutes.h"

#include <vector>

#include "JsonText.h"
#include "SqlStatement.h"

namespace devserver {
namespace {

// Answers two requests about Facebook identities: one ties an id and name to the player's "user"
// section, the other makes or ends friend links in the relation store. Each checks the shape of
// its body first and then does its reads and writes inside one store transaction. The
// transaction's work reports a store failure by returning false, which becomes a 1500 refusal.
// What the player is told otherwise travels out through variables the work captures by reference.
SocialAnswer refusal(int code, const std::string& reason) {
  SocialAnswer answer;
  answer.code = code;
  answer.reason = reason;
  return answer;
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 names, would
// otherwise compare below a space and be refused.
bool printable(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < ' ') return false;
  return true;
}

}  // namespace

// Any route other than "register_fb" is taken as a friends delta, so handles() has to be asked
// beforehand.
SocialAnswer FacebookRoutes::answer(const std::string& route, const std::string& userKey,
                                    const rapidjson::Value& body, int64_t now) {
  if (route == "register_fb") return registerId(userKey, body);
  return delta(userKey, body, now);
}

SocialAnswer FacebookRoutes::registerId(const std::string& userKey, const rapidjson::Value& body) {
  auto id = body.FindMember("facebook_id");
  auto name = body.FindMember("facebook_name");
  // Lengths count bytes, not characters, so a name in a non-Latin script reaches its limit with
  // fewer letters.
  if (id == body.MemberEnd() || !id->value.IsString() || id->value.GetStringLength() == 0 ||
      id->value.GetStringLength() > kMaxIdBytes)
    return refusal(1400, "\"facebook_id\" is not a Facebook id");
  if (name != body.MemberEnd() && (!name->value.IsString() || name->value.GetStringLength() > kMaxNameBytes))
    return refusal(1400, "\"facebook_name\" is not a name");
  const std::string facebookId(id->value.GetString(), id->value.GetStringLength());
  const std::string facebookName =
      name == body.MemberEnd() ? std::string() : std::string(name->value.GetString(), name->value.GetStringLength());
  if (!printable(facebookId) || !printable(facebookName)) return refusal(1400, "control characters in the id or name");

  SocialAnswer answer;
  std::string error;
  // The checks and the write are one transaction, so two players cannot take one id.
  const bool done = store_->inTransaction(
      [&](std::string* failure) {
        sqlite3* db = store_->handle();
        // COALESCE turns a missing or null field into empty text, which below means that no id is
        // held yet.
        Statement own(db,
                      "SELECT COALESCE(json_extract(body, '$.facebook_id'), ''),"
                      " COALESCE(json_extract(body, '$.facebook_name'), '') FROM sections"
                      " WHERE user_key = ?1 AND name = 'user' AND json_valid(body)");
        if (prepareFailed(own, db, failure)) return false;
        own.bind(1, userKey);
        std::string heldId, heldName;
        const int code = own.step(failure);
        if (code == SQLITE_ROW) {
          heldId = own.text(0);
          heldName = own.text(1);
        } else if (code != SQLITE_DONE) {
          return false;
        }
        // Sending the held id again passes and refreshes the name; a player holding "111" who
        // sends "222" is refused and gets the held name and id back in "action_data".
        if (!heldId.empty() && heldId != facebookId) {
          answer = refusal(kOtherFacebookId, "the player is registered with another Facebook id");
          auto& allocator = answer.response.GetAllocator();
          rapidjson::Value action(rapidjson::kObjectType);
          action.AddMember("facebook_name", rapidjson::Value(heldName.data(), static_cast<rapidjson::SizeType>(heldName.size()), allocator), allocator);
          action.AddMember("facebook_id", rapidjson::Value(heldId.data(), static_cast<rapidjson::SizeType>(heldId.size()), allocator), allocator);
          answer.response.AddMember("action_data", action, allocator);
          answer.refusalHasResponse = true;
          // True although the request is refused: the work itself succeeded and wrote nothing.
          // Returning false would replace this answer with the 1500 refusal.
          return true;
        }
        std::string holder;
        bool found = false;
        if (!store_->findPlayerByFacebookId(facebookId, &holder, &found, failure)) return false;
        // Finding the player itself as holder is no conflict, which lets a repeated registration
        // through.
        if (found && holder != userKey) {
          answer = refusal(kFacebookIdTaken, "another player is registered with this Facebook id");
          answer.response.AddMember("action_data", rapidjson::Value(rapidjson::kObjectType),
                                    answer.response.GetAllocator());
          answer.refusalHasResponse = true;
          return true;
        }
        // json('true') stores a JSON boolean; a plain 'true' would be stored as a string. The
        // other fields of the section keep their values.
        Statement write(db,
                        "UPDATE sections SET body = json_set(body, '$.facebook_id', ?2, '$.facebook_name', ?3,"
                        " '$.is_facebook_connected', json('true')) WHERE user_key = ?1 AND name = 'user'"
                        " AND json_valid(body)");
        if (prepareFailed(write, db, failure)) return false;
        return write.bind(1, userKey).bind(2, facebookId).bind(3, facebookName).run(failure);
      },
      &error);
  if (!done) return refusal(1500, "the Facebook id was not stored: " + error);
  return answer;
}

// A link is stored in one direction, depending on who made it, so the reverse is tried when the
// first lookup finds nothing. With neither stored, the call still succeeds and leaves *found
// false.
bool FacebookRoutes::findLink(const std::string& a, const std::string& b, Relation* link, bool* found,
                              std::string* error) {
  if (!relations_->find(kFacebookKind, a, b, link, found, error)) return false;
  if (*found) return true;
  return relations_->find(kFacebookKind, b, a, link, found, error);
}

// Both lists are optional and are read completely before the transaction starts, so one malformed
// entry refuses the request with nothing changed. Additions run before removals: if one request
// adds a friend and also names that link's social id in "del", the link finishes as ended.
SocialAnswer FacebookRoutes::delta(const std::string& userKey, const rapidjson::Value& body, int64_t now) {
  auto add = body.FindMember("add");
  auto del = body.FindMember("del");
  std::vector<std::string> added;
  std::vector<int64_t> removed;
  if (add != body.MemberEnd()) {
    if (!add->value.IsArray()) return refusal(1400, "\"add\" is not a list");
    for (const rapidjson::Value& entry : add->value.GetArray()) {
      if (!entry.IsObject()) return refusal(1400, "an \"add\" entry is not an object");
      auto id = entry.FindMember("facebook_id");
      if (id == entry.MemberEnd() || !id->value.IsString() || id->value.GetStringLength() == 0)
        return refusal(1400, "an \"add\" entry has no \"facebook_id\"");
      added.emplace_back(id->value.GetString(), id->value.GetStringLength());
    }
  }
  if (del != body.MemberEnd()) {
    if (!del->value.IsArray()) return refusal(1400, "\"del\" is not a list");
    for (const rapidjson::Value& id : del->value.GetArray()) {
      if (!id.IsInt64()) return refusal(1400, "a \"del\" entry is not a social id");
      removed.push_back(id.GetInt64());
    }
  }

  bool linked = false;
  std::string error;
  const bool done = store_->inTransaction(
      [&](std::string* failure) {
        for (const std::string& facebookId : added) {
          std::string other;
          bool found = false;
          if (!store_->findPlayerByFacebookId(facebookId, &other, &found, failure)) return false;
          if (!found || other == userKey) continue;  // not a player, or the player itself
          Relation link;
          bool exists = false;
          if (!findLink(userKey, other, &link, &exists, failure)) return false;
          // An existing friendship is left unwritten, so a repeated id in "add" has no further
          // effect and does not set linked.
          if (exists && link.status == kFriends) continue;
          // An ended link is revived in its stored direction. Saving it the other way round would
          // break the rule of one row per pair.
          const std::string from = exists ? link.from : userKey;
          const std::string to = exists ? link.to : other;
          int64_t id = 0;
          if (!relations_->save({0, kFacebookKind, from, to, kFriends, now}, &id, failure)) return false;
          linked = true;
        }
        // Only the player's own links end; the row stays so that both players' changes carry it.
        for (int64_t socialId : removed) {
          // Skipping these ids also keeps the subtraction below from overflowing at the smallest
          // 64-bit value.
          if (socialId <= 0) continue;
          std::vector<Relation> links;
          // The player may stand on either side of a link, so one pass looks at links from the
          // player and the other at links to the player.
          for (bool outgoing : {true, false}) {
            RelationQuery query;
            query.kind = kFacebookKind;
            (outgoing ? query.from : query.to) = userKey;
            // Looks up one id through the paged list: for 42 it asks for a single row after 41. If
            // the player's next link is 57, the comparison below rejects it.
            query.afterId = socialId - 1;
            query.limit = 1;
            links.clear();
            if (!relations_->list(query, &links, failure)) return false;
            // Since the query is limited to the player's own links, an id belonging to other
            // players fails here and is passed over without a refusal. A link that has already
            // ended is not written again.
            if (links.empty() || links[0].id != socialId || links[0].status == kEnded) continue;
            int64_t id = 0;
            if (!relations_->save({0, kFacebookKind, links[0].from, links[0].to, kEnded, now}, &id, failure))
              return false;
          }
        }
        return true;
      },
      &error);
  if (!done) return refusal(1500, "the Facebook friends were not stored: " + error);
  SocialAnswer answer;
  // Set when an addition made or revived a link; a request that just ends links, or changes
  // nothing, gets an empty response.
  if (linked) answer.response.AddMember("has_social_updates", true, answer.response.GetAllocator());
  return answer;
}

}  // namespace devserver
