// The social routes' queries and replies.
#include "SocialRoutes.h"

#include "BotFarms.h"
#include "JsonText.h"
#include "SqlStatement.h"

namespace devserver {
namespace {

// Answers the social server's paths out of the player store: answer picks a handler by the route,
// and the handler returns a SocialAnswer with either a response or a refusal's code and reason.
// The lists of links and helpers share userEntry, which gets a player's name, level and Facebook
// id through userFacts. Follows are rows of the relations table whose status and time change while
// the row stays. That lets links give both the follows in force and the changes since a time, and
// lets takeLinkChange tell from the times alone whether there is news.
void addText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  object->AddMember(rapidjson::StringRef(key), rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
}

// The response stays as a new SocialAnswer has it. followRoute adds to it for the one refusal that
// carries data.
SocialAnswer refusal(int code, const std::string& reason) {
  SocialAnswer answer;
  answer.code = code;
  answer.reason = reason;
  return answer;
}

// The texts of the body's "user_ids"; false when it is missing or holds anything else.
bool userIds(const rapidjson::Value& body, std::vector<std::string>* ids) {
  // The body must be a JSON object, as RapidJSON asserts that in FindMember. On false, ids can
  // already hold the texts before the bad element: the list ["a", 5] leaves "a" in it. Both
  // callers then drop the list.
  auto list = body.FindMember("user_ids");
  if (list == body.MemberEnd() || !list->value.IsArray()) return false;
  for (const rapidjson::Value& id : list->value.GetArray()) {
    if (!id.IsString()) return false;
    ids->emplace_back(id.GetString(), id.GetStringLength());
  }
  return true;
}

// The player's links after the cursor: the full list by id, the changes by time and id.
const char* const kLinksInIdOrder =
    "SELECT id, from_key, to_key, status, time, kind FROM relations WHERE kind IN (?1, ?8, ?10)"
    " AND (from_key = ?2 OR to_key = ?2) AND id > ?3 AND time >= ?4"
    " AND (?5 OR status IN (?6, ?9)) ORDER BY id LIMIT ?7";
const char* const kChangedLinks =
    "SELECT id, from_key, to_key, status, time, kind FROM relations WHERE kind IN (?1, ?8, ?10)"
    " AND (from_key = ?2 OR to_key = ?2) AND (time > ?4 OR (time = ?4 AND id > ?3))"
    " AND (?5 OR status IN (?6, ?9)) ORDER BY time, id LIMIT ?7";

// A changes cursor, "<time>_<id>" of the last link a page gave.
bool changeCursor(const std::string& text, int64_t* time, int64_t* id) {
  const size_t split = text.find('_');
  if (split == std::string::npos) return false;
  QueryParameters parts;
  parts.add("time", text.substr(0, split));
  parts.add("id", text.substr(split + 1));
  return parts.number("time", 0, time) && parts.number("id", 0, id) && *time >= 0 && *id >= 0;
}

}  // namespace

// The result of userFacts is not looked at: a player without a stored "user" section still gets an
// entry, with empty texts and level 0. Each call runs a query of its own.
rapidjson::Value SocialRoutes::userEntry(const std::string& userKey, rapidjson::Document::AllocatorType& allocator) {
  std::string name, facebookId;
  int64_t level = 0;
  userFacts(userKey, &name, &level, &facebookId);
  rapidjson::Value entry(rapidjson::kObjectType);
  addText(&entry, "cid", userKey, allocator);
  addText(&entry, "user_name", name, allocator);
  entry.AddMember("level", level, allocator);
  addText(&entry, "facebook_id", facebookId, allocator);
  return entry;
}

SocialAnswer SocialRoutes::answer(const std::string& route, const std::string& userKey, const QueryParameters& query,
                                  const rapidjson::Value& body, int64_t now) {
  // The full list and the changes share one handler, and the flag tells them apart.
  if (route == "social/get") return links(userKey, query, false);
  if (route == "social/updates") return links(userKey, query, true);
  if (route == "info/level") return levels(body);
  if (route == "social/needy") return needy(body);
  if (route == "helpers") return helpers(userKey);
  if (route == "v2/follow") return followRoute(userKey, body, now, true);
  if (route == "v2/unfollow") return followRoute(userKey, body, now, false);
  return refusal(1404, "unknown social path");
}

// False stands both for a failed query and for a player without a "user" section, and the error's
// text is dropped. The outputs then keep what the caller put in them, so callers set their
// defaults first.
bool SocialRoutes::userFacts(const std::string& userKey, std::string* name, int64_t* level, std::string* facebookId) {
  sqlite3* db = store_->handle();
  Statement select(db,
                   "SELECT json_extract(body, '$.user_name'), json_extract(body, '$.level'),"
                   " json_extract(body, '$.facebook_id') FROM sections WHERE user_key = ?1 AND name = 'user'");
  std::string error;
  if (prepareFailed(select, db, &error)) return false;
  select.bind(1, userKey);
  if (select.step(&error) != SQLITE_ROW) return false;
  *name = select.text(0);
  *level = select.integer(1);
  *facebookId = select.text(2);
  return true;
}

// One page of the player's follows, both ways, after the cursor of the page before; a game
// friendship's link runs from the player who took the code to its owner. The full list holds
// the follows in force, in id order; the changes hold every follow that changed at or after
// "timestamp", ended ones included, in the order of their changes. A player without any link in
// force is given the game's bots instead, in the full list.
SocialAnswer SocialRoutes::links(const std::string& userKey, const QueryParameters& query, bool changesOnly) {
  int64_t after = 0;
  int64_t since = 0;
  if (changesOnly && !query.number("timestamp", 0, &since)) return refusal(1400, "\"timestamp\" is no number");
  // The changes come in change order, and their cursor is the time and id of the page's last
  // link: the client asks for the next page with its own latest time, which may lie past links
  // of a lower id that were not sent yet, so a later page goes by the cursor alone.
  const std::string cursor = query.text("cursor");
  const bool usable = cursor.empty() || (changesOnly ? changeCursor(cursor, &since, &after)
                                                     : query.number("cursor", 0, &after) && after >= 0);
  if (!usable) return refusal(1400, "\"cursor\" is not a cursor of this server");
  if (changesOnly && cursor.empty()) after = -1;

  sqlite3* db = store_->handle();
  Statement select(db, changesOnly ? kChangedLinks : kLinksInIdOrder);
  std::string error;
  if (prepareFailed(select, db, &error)) return refusal(1500, "cannot read links: " + error);
  // One row past the page tells whether more wait.
  select.bind(1, std::string(kFollowKind)).bind(2, userKey).bind(3, after).bind(4, since);
  select.bind(5, static_cast<int64_t>(changesOnly)).bind(6, std::string(kFollowing));
  select.bind(7, static_cast<int64_t>(pageSize_) + 1);
  select.bind(8, std::string(kFacebookKind)).bind(9, std::string(kFacebookFriends));
  select.bind(10, std::string(kGameFriendKind));

  SocialAnswer answer;
  auto& allocator = answer.response.GetAllocator();
  rapidjson::Value users(rapidjson::kArrayType);
  int rows = 0;
  int64_t lastId = after;
  int64_t lastTime = since;
  bool more = false;
  int code;
  while ((code = select.step(&error)) == SQLITE_ROW) {
    if (++rows > pageSize_) {
      more = true;
      break;
    }
    const int64_t id = select.integer(0);
    const std::string from = select.text(1);
    const std::string to = select.text(2);
    const std::string kind = select.text(5);
    const bool facebook = kind == kFacebookKind;
    const bool gameFriend = kind == kGameFriendKind;
    const bool following = select.text(3) == (facebook ? kFacebookFriends : gameFriend ? kGameFriends : kFollowing);
    const bool outgoing = from == userKey;
    const std::string other = outgoing ? to : from;
    rapidjson::Value entry = userEntry(other, allocator);
    entry.AddMember("timestamp", select.integer(4), allocator);
    const int relation = !following  ? kRelationUnfollowed
                         : facebook   ? kRelationFacebook
                         : gameFriend ? (outgoing ? kRelationGameFriend : kRelationInvitedFriend)
                                      : (outgoing ? kRelationFollowing : kRelationFollower);
    entry.AddMember("relation", relation, allocator);
    entry.AddMember("social_id", id, allocator);
    users.PushBack(entry, allocator);
    lastId = id;
    lastTime = select.integer(4);
  }
  if (!more && code != SQLITE_DONE) return refusal(1500, "cannot read links: " + error);
  if (!changesOnly && rows == 0 && after == 0) addBots(userKey, &users, allocator);
  answer.response.AddMember("social_users", users, allocator);
  const std::string next =
      changesOnly ? std::to_string(lastTime) + "_" + std::to_string(lastId) : std::to_string(lastId);
  addText(&answer.response, "cursor", more ? next : std::string(), allocator);
  answer.response.AddMember("has_more", more, allocator);
  return answer;
}

// The bots' entries come from their table; their farms are stored when first visited.
void SocialRoutes::addBots(const std::string& userKey, rapidjson::Value* users,
                           rapidjson::Document::AllocatorType& allocator) {
  // A bot's own list gets no bots, since it would otherwise name the bot itself.
  if (BotFarms::isBot(userKey)) return;
  for (int i = 0; i < BotFarms::kBotCount; ++i) {
    const BotFarms::Bot& bot = BotFarms::kBots[i];
    rapidjson::Value entry(rapidjson::kObjectType);
    addText(&entry, "cid", bot.userKey, allocator);
    addText(&entry, "user_name", bot.userName, allocator);
    entry.AddMember("level", bot.level, allocator);
    addText(&entry, "facebook_id", "", allocator);
    // Time 0 leaves the client's latest link time to the player's own links.
    entry.AddMember("timestamp", 0, allocator);
    entry.AddMember("relation", static_cast<int>(kRelationBot), allocator);
    // The id follows from the place in the table: the third bot gets kSocialIdBase + 2. Reordering
    // kBots would give the bots other ids.
    entry.AddMember("social_id", BotFarms::kSocialIdBase + i, allocator);
    users->PushBack(entry, allocator);
  }
}

SocialAnswer SocialRoutes::levels(const rapidjson::Value& body) {
  std::vector<std::string> ids;
  if (!userIds(body, &ids)) return refusal(1400, "\"user_ids\" is not a list of user ids");
  SocialAnswer answer;
  auto& allocator = answer.response.GetAllocator();
  rapidjson::Value users(rapidjson::kArrayType);
  for (const std::string& id : ids) {
    std::string name, facebookId;
    int64_t level = 0;
    // Ids without a stored "user" section are left out, so the answer can be shorter than the
    // request and its entries must be matched by "cid". An id named twice is answered twice.
    if (!userFacts(id, &name, &level, &facebookId)) continue;
    rapidjson::Value entry(rapidjson::kObjectType);
    addText(&entry, "cid", id, allocator);
    entry.AddMember("level", level, allocator);
    users.PushBack(entry, allocator);
  }
  answer.response.AddMember("users", users, allocator);
  return answer;
}

// The named players with a tree still waiting for help.
SocialAnswer SocialRoutes::needy(const rapidjson::Value& body) {
  std::vector<std::string> ids;
  if (!userIds(body, &ids)) return refusal(1400, "\"user_ids\" is not a list of user ids");
  sqlite3* db = store_->handle();
  // Whether there is a waiting request is all that matters, so one row per player is enough.
  Statement select(db, "SELECT 1 FROM help_requests WHERE owner_key = ?1 AND status = 1 LIMIT 1");
  std::string error;
  if (prepareFailed(select, db, &error)) return refusal(1500, "cannot read help requests: " + error);
  SocialAnswer answer;
  auto& allocator = answer.response.GetAllocator();
  rapidjson::Value list(rapidjson::kArrayType);
  for (const std::string& id : ids) {
    // The statement is prepared once and used for each id. SQLite accepts new bindings only after
    // a reset, so this must come before the bind.
    select.reset();
    select.bind(1, id);
    const int code = select.step(&error);
    // An error refuses the whole request, as a shortened list would pass off the remaining players
    // as needing no help.
    if (code != SQLITE_ROW && code != SQLITE_DONE) return refusal(1500, "cannot read help requests: " + error);
    if (code != SQLITE_ROW) continue;
    rapidjson::Value entry(rapidjson::kObjectType);
    addText(&entry, "cid", id, allocator);
    list.PushBack(entry, allocator);
  }
  answer.response.AddMember("needy", list, allocator);
  return answer;
}

// The players who helped the player, latest first.
SocialAnswer SocialRoutes::helpers(const std::string& userKey) {
  sqlite3* db = store_->handle();
  // The id settles the order of helps with equal times. A player with several help rows is listed
  // once for each, and the limit counts rows, not players.
  Statement select(db, "SELECT from_key FROM relations WHERE kind = 'help' AND to_key = ?1 ORDER BY time DESC, id DESC"
                       " LIMIT ?2");
  std::string error;
  if (prepareFailed(select, db, &error)) return refusal(1500, "cannot read helpers: " + error);
  select.bind(1, userKey).bind(2, static_cast<int64_t>(kMaxHelpers));
  // The keys are gathered first, so the query has ended properly before userEntry runs its own
  // query for each of them.
  std::vector<std::string> keys;
  int code;
  while ((code = select.step(&error)) == SQLITE_ROW) keys.push_back(select.text(0));
  if (code != SQLITE_DONE) return refusal(1500, "cannot read helpers: " + error);
  SocialAnswer answer;
  auto& allocator = answer.response.GetAllocator();
  rapidjson::Value list(rapidjson::kArrayType);
  for (const std::string& key : keys) {
    list.PushBack(userEntry(key, allocator), allocator);
  }
  answer.response.AddMember("helpers", list, allocator);
  return answer;
}

SocialAnswer SocialRoutes::followRoute(const std::string& userKey, const rapidjson::Value& body, int64_t now,
                                       bool start) {
  const std::string target = JsonText::stringMember(body, "cid");
  std::string error;
  // Only a follow of oneself gets the refusal with a name. An unfollow of oneself falls through to
  // the plain 1400 below.
  if (target == userKey && start) {
    // Refused with the name the client shows in its alert.
    std::string name, facebookId;
    int64_t level = 0;
    // The result is not needed: without a stored section the name in the refusal is empty.
    userFacts(userKey, &name, &level, &facebookId);
    SocialAnswer answer = refusal(kCannotFollow, "a player cannot follow itself");
    rapidjson::Value actionData(rapidjson::kObjectType);
    addText(&actionData, "user_name", name, answer.response.GetAllocator());
    answer.response.AddMember("action_data", actionData, answer.response.GetAllocator());
    answer.refusalHasResponse = true;
    return answer;
  }
  if (target.empty() || target == userKey) return refusal(1400, "the followed player must be another player");
  Player other;
  // The lookup applies to unfollowing as well, so a follow of a player no longer found cannot be
  // ended by this route.
  if (!store_->findPlayer(target, &other, &error))
    return error.empty() ? refusal(kUnknownPlayer, "no such user") : refusal(1500, "cannot read the player: " + error);
  // unfollow reads the row before it writes, so both steps run in one transaction. Both calls
  // stamp the row with the request's time.
  const bool stored = store_->inTransaction(
      [&](std::string* failure) {
        return start ? follow(userKey, target, now, failure) : unfollow(userKey, target, now, failure);
      },
      &error);
  if (!stored) return refusal(1500, "the follow was not stored: " + error);
  return SocialAnswer();
}

// Saves without looking for an earlier row. The time passed is what lets links and takeLinkChange
// report the follow as a change to both players.
bool SocialRoutes::follow(const std::string& follower, const std::string& followed, int64_t now, std::string* error) {
  int64_t id = 0;
  return relations_->save({0, kFollowKind, follower, followed, kFollowing, now}, &id, error);
}

// The row stays, so both players' next changes carry the ended link under its social id.
bool SocialRoutes::unfollow(const std::string& follower, const std::string& followed, int64_t now,
                            std::string* error) {
  Relation relation;
  bool found = false;
  if (!relations_->find(kFollowKind, follower, followed, &relation, &found, error)) return false;
  // With no follow, or one already ended, there is nothing to store and the call succeeds. Leaving
  // the old time in place keeps a repeated unfollow from being reported as a new change.
  if (!found || relation.status == kUnfollowed) return true;
  int64_t id = 0;
  return relations_->save({0, kFollowKind, follower, followed, kUnfollowed, now}, &id, error);
}

// Looks in one direction only: a follow from the seeker to the target says nothing of one back. An
// ended row counts as not following, and the output is set only when the lookup succeeds.
bool SocialRoutes::isFollowing(const std::string& seeker, const std::string& target, bool* following,
                               std::string* error) {
  Relation relation;
  bool found = false;
  if (!relations_->find(kFollowKind, seeker, target, &relation, &found, error)) return false;
  *following = found && relation.status == kFollowing;
  return true;
}

// Tells whether a link of the player changed since the previous call and records this call's time.
// Asking therefore uses up the news: a caller that drops the answer will not get it again for an
// older change.
bool SocialRoutes::takeLinkChange(const std::string& userKey, int64_t now, bool* changed, std::string* error) {
  sqlite3* db = store_->handle();
  // MAX over no rows is null, which COALESCE turns into -1, so the query gives one row even for a
  // player with no links and no earlier call.
  Statement select(db,
                   "SELECT (SELECT COALESCE(MAX(time), -1) FROM relations WHERE kind IN (?1, ?3, ?4)"
                   " AND (from_key = ?2 OR to_key = ?2)), (SELECT COALESCE(MAX(seen), -1) FROM social_seen"
                   " WHERE user_key = ?2)");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, std::string(kFollowKind)).bind(2, userKey).bind(3, std::string(kFacebookKind));
  select.bind(4, std::string(kGameFriendKind));
  if (select.step(error) != SQLITE_ROW) return false;
  // A link changed at 100 is news after a call at 90, and no longer after one at 120. Equal times
  // count as changed, because the link may have been saved just after that call; the cost is that
  // a change can be told twice. With no links lastChange is -1 and nothing is reported, while a
  // first call reports any link with a time of 0 or more.
  const int64_t lastChange = select.integer(0);
  const int64_t lastPost = select.integer(1);
  *changed = lastChange >= 0 && lastChange >= lastPost;
  // The time is recorded even when nothing changed, so the next call compares with this one.
  Statement record(db,
                   "INSERT INTO social_seen (user_key, seen) VALUES (?1, ?2)"
                   " ON CONFLICT (user_key) DO UPDATE SET seen = excluded.seen");
  if (prepareFailed(record, db, error)) return false;
  return record.bind(1, userKey).bind(2, now).run(error);
}

}  // namespace devserver
