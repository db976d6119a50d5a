// TKSocialManagerTwo: the request slots and replies, the table refresh, the lists and counts, and
// the table operations.
#include "TKSocialManagerTwo.h"

#include <algorithm>
#include <limits>

#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKFacebookManager.h"
#include "TKGameDBManager.h"
#include "TKSocialModelTwo.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Keeps the local table of linked players in step with the server and answers questions from that
// table. A request goes out through start into the slot for its kind, and vgRequestSucess accepts
// a reply only from the handler still in that slot before passing it to the matching handle
// method. Page, level and needy replies are written to SQLite, while helpers stay in memory. The
// friend, follower and needy lists are built from the table on first use and cached in members
// until dropCaches or a narrower reset clears them. Popups, bubbles and achievement checks run
// later through the scheduler, outside the reply callback.
KWSharedSlot<TKSocialManagerTwo> sShared;

const char* const kLevelTimeName = "lastLevelUpdateTs";
const char* const kBlockedDefaultName = "this";
// The friends achievement: its action code and key.
const int kFriendsQuestAction = 25;
// getUserRelation without a row.
const int kNoRelation = 99999;
const float kBubbleRise = 150.0f;
const float kBubbleLeast = 480.0f;  // the bubble's point is at least this far right and up
// The window height is divided by this, so the bubble sits at about three quarters of it: 768 /
// 1.33 gives roughly 577.
const float kBubbleHeightShare = 1.33f;

// The order matters: getUniqueRecrodsR keeps the first row of each user id, so a player with
// several rows is listed under the smallest relation.
const char* const kFriendsWithFacebook =
    "SELECT * FROM social_linked_users WHERE relation =  -2 OR relation =  1 OR relation =  0 OR relation = 3 OR "
    "relation = 7 OR relation = 8 ORDER BY relation";
// Differs from the connected list in two ways: rows of relation 1 are left out and rows of
// relation -1 come in. The extra fixed row is why getFriendsCount subtracts 3 here instead of 2.
const char* const kFriendsWithoutFacebook =
    "SELECT * FROM social_linked_users WHERE relation =  -1 OR relation =  -2 OR relation =  0 OR relation = 3 OR "
    "relation = 7 OR relation = 8 ORDER BY relation";
const char* const kFollowers = "SELECT * FROM social_linked_users WHERE relation =  4";
const char* const kNeedyWithFacebook =
    "SELECT * FROM social_linked_users WHERE is_needy = 1 And (relation =  3 OR relation = 1 OR relation = 4 OR "
    "relation = 7 OR relation = 8)";
const char* const kNeedyWithoutFacebook =
    "SELECT * FROM social_linked_users WHERE is_needy = 1 And (relation =  3 OR relation = 4 OR relation = 7 OR "
    "relation = 8)";
const char* const kLinkedUserIds =
    "SELECT cid FROM social_linked_users WHERE relation =  3 OR relation = 1 OR relation = 4 OR relation = 7 OR "
    "relation = 8";
const char* const kFacebookFriendIds = "SELECT facebook_id, social_id FROM social_linked_users WHERE relation = 1";
const char* const kLatestTime = "SELECT Max(updated_time) as latest_timestamp FROM social_linked_users";
// Rows of relation -1 and -2 survive the purge, while relation 0 goes with the rest.
const char* const kPurge = "DELETE FROM social_linked_users WHERE relation > -1";
const char* const kResetNeedy = "UPDATE social_linked_users SET is_needy = 0";
// A new social id is inserted; a known one gets its time, level and relation.
const char* const kUpsertLink =
    "INSERT INTO social_linked_users (cid, user_name, facebook_id, user_level, relation, social_id, updated_time) "
    "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT(social_id) DO UPDATE SET updated_time = excluded.updated_time, "
    "user_level = excluded.user_level, relation = excluded.relation";
// An id that is not in the table matches no row, so the update adds nothing.
const char* const kSetLevel = "UPDATE social_linked_users SET user_level = ? WHERE cid = ?";
const char* const kSetNeedy = "UPDATE social_linked_users SET is_needy = 1 WHERE cid = ?";
const char* const kSetRelation = "UPDATE social_linked_users SET relation = ? WHERE cid = ?";
const char* const kDeleteLink = "DELETE FROM social_linked_users WHERE social_id = ?";
const char* const kUserRelations = "SELECT relation FROM social_linked_users WHERE cid = ?";

TKGameDBManager* db() { return TKGameDBManager::sharedInstance(); }

// Runs the select and hands each row to take, then finalises it; nothing when it cannot run.
template <class Take>
void forEachRow(const char* select, const TKGameDBManager::Params& values, Take take) {
  // The statement belongs to this function once it is returned. The callback may read columns but
  // must not finalise it, because the loop steps it again afterwards.
  sqlite3_stmt* rows = db()->fectchData(select, values);
  if (!rows) return;
  while (sqlite3_step(rows) == SQLITE_ROW) take(rows);
  sqlite3_finalize(rows);
}

// Hands each map of the list to take until take answers false; an entry that is no map is logged
// as an entry of its kind and skipped.
template <class Take>
void forEachMap(KWArray* list, const char* kind, Take take) {
  // The list must not be null, so callers check it first.
  for (KWObject* element : *list) {
    auto* entry = dynamic_cast<KWMap*>(element);
    if (!entry) {
      KWLog::log("\n LOG: a %s entry is not a map; skipped", kind);
      continue;
    }
    if (!take(entry)) return;
  }
}

// A text column; empty for NULL.
std::string textColumn(sqlite3_stmt* rows, int column) {
  // SQLite owns this text and may free it at the next step or finalise, so it is copied into a
  // string before returning.
  const unsigned char* text = sqlite3_column_text(rows, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string playerId() {
  // Yields an empty id while there is no game state or no user in it.
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  return user ? user->getUserId() : std::string();
}

bool facebookConnected() { return TKFacebookManager::getSharedInstance()->getIsFacebookConnected(); }

// A level from the server, within the column's 16 bits.
int clampedLevel(int64_t level) {
  // Clamping before the cast keeps a large value from wrapping: 40000 becomes 32767 rather than a
  // negative level.
  return static_cast<int>(std::clamp<int64_t>(level, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

KWMap* responseMapOf(VGRequestHandler* handler) {
  // Null covers several cases at once: no handler, no response, or a response whose root is not a
  // map. Reply handlers treat them alike, as a reply with nothing to store.
  VGResponse* reply = handler ? handler->getResponse() : nullptr;
  return reply ? dynamic_cast<KWMap*>(reply->getResponseMap()) : nullptr;
}

// The array under the key; null (with a log line when something else is there) otherwise.
KWArray* arrayFor(KWMap* map, const char* key) {
  KWObject* value = map->getValueForKey(key);
  auto* array = dynamic_cast<KWArray*>(value);
  // A missing key is normal and stays silent; only a value of the wrong type is logged.
  if (value && !array) KWLog::log("\n LOG: the social reply's \"%s\" is no array; ignored", key);
  return array;
}

// Moves work out of the network callback and onto the scheduler, so that popups and labels are not
// built while a reply is still being handled.
void scheduleOnce(engine::SEL_SCHEDULE selector, engine::Ref* target) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, target, 0, 0, 0, false);
}

}  // namespace

TKSocialManagerTwo* TKSocialManagerTwo::getSharedInstance() {
  // The constructor is private, so the creation step is passed as a lambda written inside a
  // member, where it is accessible.
  return sShared.get([] { return new TKSocialManagerTwo(); });
}

TKSocialManagerTwo* TKSocialManagerTwo::existingInstance() { return sShared.existing(); }

void TKSocialManagerTwo::purgeSharedInstance() { sShared.purge(); }

TKSocialManagerTwo::TKSocialManagerTwo()
    : m_blockedUserName(kBlockedDefaultName), m_levelTimeName(kLevelTimeName), m_helpers(KWMakeRef<KWArray>()) {}

TKSocialManagerTwo::~TKSocialManagerTwo() {
  // existingInstance is used so that teardown does not create a scheduler. Timers aimed at this
  // object, such as the repeating needy one, must go before the object does.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  // Five tags are enough to reach the five slots, since updates share the paging slot and unfollow
  // shares the follow slot.
  for (int tag : {kFullListTag, kLevelsTag, kNeedyTag, kHelpersTag, kFollowTag}) dropRequest(slotFor(tag));
}

// ---- request slots ----

void TKSocialManagerTwo::dropRequest(KWRef<VGRequestHandler>& slot) {
  // Invalidated before the reference is released, because someone else, such as the local
  // reference in start, may keep the handler alive after the slot is empty.
  if (slot) slot->invalidate();
  slot.reset();
}

// Tags that share a slot exclude one another: starting a change update drops a full list request
// still running, and an unfollow drops a pending follow. Unknown tags fall to the follow slot,
// where the callbacks' handler comparison still decides whether the reply counts.
KWRef<VGRequestHandler>& TKSocialManagerTwo::slotFor(int tag) {
  switch (tag) {
    case kFullListTag:
    case kUpdatesTag:
      return m_pagingRequest;
    case kLevelsTag:
      return m_levelsRequest;
    case kNeedyTag:
      return m_needyRequest;
    case kHelpersTag:
      return m_helpersRequest;
    default:
      return m_followRequest;
  }
}

void TKSocialManagerTwo::start(KWRef<VGRequestHandler>& slot, const std::string& path, int tag, bool post,
                               KWMap* params) {
  // One request per slot: the earlier one is invalidated first, and should it still answer, the
  // callbacks reject it because the slot holds a different handler.
  dropRequest(slot);
  slot = KWRef<VGRequestHandler>::adopt(
      new VGRequestHandler(this, path, tag, post ? kKWRequestMethodPost : kKWRequestMethodGet, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> request = slot;
  request->start(params);
}

// ---- starting requests ----

void TKSocialManagerTwo::requestServerForFriendsAndFollowers() {
  const int64_t latest = getLastestTimeStamp();
  const int64_t now = TKUtil::serverTime();
  if (latest == 0) {
    getFriendsAndFollowersFromServer("");
    db()->updateConstantInDb(m_levelTimeName, static_cast<uint64_t>(now));
    return;
  }
  const int64_t last = db()->getValueOfConstantFormDb(m_levelTimeName);
  // A clock before the stored time counts as a very long time.
  const uint64_t passed = static_cast<uint64_t>(now) - static_cast<uint64_t>(last);
  const int32_t interval = TKGameConstants::sharedGameConstants()->getSocialLevelInterval();
  if (passed <= static_cast<uint64_t>(std::max<int32_t>(interval, 0))) return;
  getUsersLevels();
  db()->updateConstantInDb(m_levelTimeName, static_cast<uint64_t>(now));
}

void TKSocialManagerTwo::requestServerForSocialUpdate() {
  KWLog::log("\n LOG: TKSocialManagerTwo::requestServerForSocialUpdate");
  getSocialUpdate("");
}

void TKSocialManagerTwo::getFriendsAndFollowersFromServer(const std::string& cursor) {
  // The cursor goes into the path as the server gave it.
  start(m_pagingRequest, TKUtil::userPath(playerId(), "/social/get?cursor=" + cursor), kFullListTag, false, nullptr);
  m_pagingCursor = cursor;
}

void TKSocialManagerTwo::getSocialUpdate(const std::string& cursor) {
  const std::string path = TKUtil::userPath(
      playerId(), "/social/updates?cursor=" + cursor + "&timestamp=" + std::to_string(getLastestTimeStamp()));
  start(m_pagingRequest, path, kUpdatesTag, false, nullptr);
  m_pagingCursor = cursor;
}

void TKSocialManagerTwo::getUsersLevels() {
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(getUserIdsOfFriendAndFollowersR());
  body->setKeyValue("user_ids", ids.get());
  start(m_levelsRequest, TKUtil::userPath(playerId(), "/info/level"), kLevelsTag, true, body.get());
}

void TKSocialManagerTwo::requestServerForNeedy() {
  // Called directly because the timer first fires after a full interval. The argument stands for
  // the scheduler's elapsed time, which the method ignores.
  getNeedyFromServer(0);
  const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getNewsPaperRefreshTime());
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKSocialManagerTwo::getNeedyFromServer), this, interval, false);
}

void TKSocialManagerTwo::getNeedyFromServer(float) {
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(getUserIdsOfFriendAndFollowersR());
  body->setKeyValue("user_ids", ids.get());
  start(m_needyRequest, TKUtil::userPath(playerId(), "/social/needy"), kNeedyTag, true, body.get());
}

void TKSocialManagerTwo::requestServerForLastHelpers() {
  const int32_t now = static_cast<int32_t>(TKUtil::serverTime());
  const int32_t passed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(m_lastHelpersRequest));
  if (passed <= TKGameConstants::sharedGameConstants()->getNewsPaperRefreshTime()) return;
  getHelperFromServer();
  m_lastHelpersRequest = now;
}

void TKSocialManagerTwo::getHelperFromServer() {
  // A GET sends no body; the map only names the player, as the request's parameters.
  KWRef<KWMap> params = KWMakeRef<KWMap>();
  KWRef<KWString> id = KWMakeRef<KWString>(playerId());
  params->setKeyValue("user_id", id.get());
  start(m_helpersRequest, TKUtil::userPath(playerId(), "/helpers"), kHelpersTag, false, params.get());
}

void TKSocialManagerTwo::sendFollowCall() { sendFollowRequest(true); }
void TKSocialManagerTwo::sendUnFollowCall() { sendFollowRequest(false); }

void TKSocialManagerTwo::sendFollowRequest(bool follow) {
  TKGameState* state = TKGameState::existingGameState();
  TKUser* neighbour = state ? state->getNeighborUser() : nullptr;
  if (!neighbour) return;
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  KWRef<KWString> id = KWMakeRef<KWString>(neighbour->getUserId());
  body->setKeyValue("cid", id.get());
  m_bubbleText = KWLocaleManager::formatText(
      "%s %s", {TKUtil::localisedText(follow ? "IS_FOLLOWED" : "IS_UNFOLLOWED"), neighbour->getUserName()});
  start(m_followRequest, TKUtil::userPath(playerId(), follow ? "/v2/follow" : "/v2/unfollow"),
        follow ? kFollowTag : kUnfollowTag, true, body.get());
}

// ---- replies ----

void TKSocialManagerTwo::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler) return;
  const int tag = handler->getTag();
  KWRef<VGRequestHandler>& slot = slotFor(tag);
  // A handler that was replaced or dropped no longer matches its slot, so a late answer cannot
  // overwrite newer data or clear the newer request.
  if (slot.get() != handler) return;  // not the request in its slot
  // The handler stays alive until its callback returns.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  switch (tag) {
    case kFullListTag:
    case kUpdatesTag:
      handlePage(handler, tag == kUpdatesTag);
      break;
    case kLevelsTag:
      handleLevels(handler);
      break;
    case kNeedyTag:
      handleNeedy(handler);
      break;
    case kHelpersTag:
      handleHelpers(handler);
      break;
    case kFollowTag:
    case kUnfollowTag:
      handleFollowed(handler);
      break;
    default:
      dropRequest(slot);
      break;
  }
}

void TKSocialManagerTwo::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler) return;
  const int tag = handler->getTag();
  KWRef<VGRequestHandler>& slot = slotFor(tag);
  if (slot.get() != handler) return;
  // dropRequest below releases the slot's reference, so this one keeps the handler valid until the
  // method ends.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  KWLog::log("\n LOG: social request %d failed with %u", tag, code);
  // Only a refused follow leads to a message, and only if the reply has a readable map. Other
  // failures, a refused unfollow included, are logged and their slot is emptied; nothing is sent
  // again from here.
  if (tag == kFollowTag && (code == kFollowBlocked || code == kFollowUnavailable)) {
    if (KWMap* response = responseMapOf(handler)) {
      auto* action = dynamic_cast<KWMap*>(response->getValueForKey("action_data"));
      m_blockedUserName = action ? action->getStringValueForKey("user_name", kBlockedDefaultName) : kBlockedDefaultName;
      scheduleOnce(ENGINE_SCHEDULE_SEL(TKSocialManagerTwo::showServerResponseMessage), this);
    }
  }
  dropRequest(slot);
}

// Stores one page, then asks for the next while the server reports more. Without a readable
// response hasMore stays false, so paging stops.
void TKSocialManagerTwo::handlePage(VGRequestHandler* handler, bool updates) {
  KWMap* response = responseMapOf(handler);
  std::string cursor;
  bool hasMore = false;
  if (response) {
    if (KWArray* users = arrayFor(response, "social_users")) {
      // Messages count only from linked players, so the counts follow every stored link.
      if (!updates || users->count() > 0) {
        populateSocialTable(users);
        TKSocialMessageManager::sharedInstance()->loadUnreadMsgCount();
      }
    }
    cursor = response->getStringValueForKey("cursor", "");
    hasMore = response->getBoolValueForKey("has_more", false);
    TKGameState* state = TKGameState::existingGameState();
    // Only change updates trigger the check, not pages of the full list. It is deferred, and
    // checkFriendsAchievmentStatus tests the game mode again because the player may have moved to
    // another farm by then.
    if (updates && VGGameConfig::sharedInstance()->isPublisherBuild() && state &&
        state->getGameMode() == kGameModeOwnFarm)
      scheduleOnce(ENGINE_SCHEDULE_SEL(TKSocialManagerTwo::checkFriendsAchievmentStatus), this);
  }
  const std::string sentCursor = m_pagingCursor;
  dropRequest(m_pagingRequest);
  if (!hasMore) return;
  if (cursor == sentCursor) {
    KWLog::log("\n LOG: the social page has more but repeats its cursor; paging ends");
    return;
  }
  if (updates)
    getSocialUpdate(cursor);
  else
    getFriendsAndFollowersFromServer(cursor);
}

void TKSocialManagerTwo::handleLevels(VGRequestHandler* handler) {
  KWMap* response = responseMapOf(handler);
  KWArray* users = response ? arrayFor(response, "users") : nullptr;
  if (users) {
    // One connection serves the whole batch. If it cannot be opened, the callback answers false on
    // the first map and the loop ends.
    KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
    forEachMap(users, "level", [&connection](KWMap* entry) {
      if (!connection) return false;
      db()->updateDataW(connection.get(), kSetLevel,
                        {clampedLevel(entry->getLongLongValueForKey("level", 0)), entry->getStringValueForKey("cid", "")});
      KWLog::log("\n LOG: updateDataW level");
      return true;
    });
  }
  dropRequest(m_levelsRequest);
}

void TKSocialManagerTwo::handleNeedy(VGRequestHandler* handler) {
  KWMap* response = responseMapOf(handler);
  KWArray* needy = response ? arrayFor(response, "needy") : nullptr;
  if (needy) {
    // The flags must be cleared before the new ones are set, or the clearing would wipe them. An
    // empty array therefore leaves nobody needy, while a reply without the array keeps the earlier
    // flags.
    resetNeedyFlag();
    KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
    forEachMap(needy, "needy", [&connection](KWMap* entry) {
      if (!connection) return false;
      db()->updateDataW(connection.get(), kSetNeedy, {entry->getStringValueForKey("cid", "")});
      KWLog::log("\n LOG: updateDataW Needy");
      return true;
    });
  }
  dropRequest(m_needyRequest);
}

void TKSocialManagerTwo::resetNeedyFlag() {
  db()->updateData(kResetNeedy);
  KWLog::log("\n LOG: updateData resetNeedyFlag");
  // Only the needy list depends on this flag for its choice of rows, so the friends and followers
  // caches are left in place.
  m_needy.reset();
}

void TKSocialManagerTwo::handleHelpers(VGRequestHandler* handler) {
  KWMap* response = responseMapOf(handler);
  KWArray* helpers = response ? arrayFor(response, "helpers") : nullptr;
  if (helpers) {
    // The same array object is emptied and refilled, so a pointer obtained from getHelpers stays
    // valid, though its contents change. A reply without the list leaves the previous helpers.
    m_helpers->emptyVector();
    forEachMap(helpers, "helper", [this](KWMap* entry) {
      KWRef<TKSocialModelTwo> model = KWMakeRef<TKSocialModelTwo>();
      model->populate(entry);
      m_helpers->addValue(model.get());
      return true;
    });
  }
  dropRequest(m_helpersRequest);
}

void TKSocialManagerTwo::handleFollowed(VGRequestHandler* handler) {
  const bool followed = handler->getTag() == kFollowTag;
  if (TKGameState* state = TKGameState::existingGameState()) state->setIsFollowing(followed);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->setSelectedFollowButton(followed, true);
  // The table is not edited here. The changed relation is expected from the server's update pages,
  // which go through the paging slot and so do not disturb the follow request being finished.
  requestServerForSocialUpdate();
  dropRequest(m_followRequest);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKSocialManagerTwo::addBubbleMessage), this);
}

void TKSocialManagerTwo::addBubbleMessage(float) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // On a 1024 by 768 window the point is (512, 577). On an 800 by 600 one, 400 and about 451 are
  // both raised to 480.
  const engine::Point point(std::max(window.width / 2, kBubbleLeast),
                            std::max(window.height / kBubbleHeightShare, kBubbleLeast));
  controller->addBubbleLabel(m_bubbleText, point, 0, kBubbleRise, true, engine::Color3B(255, 255, 255), false);
}

// The blocked name fills the text's placeholder; the text is never used as a format.
void TKSocialManagerTwo::showServerResponseMessage(float) {
  const std::string title = TKUtil::localisedText("NETWORK_INFORMATION");
  const std::string message =
      KWLocaleManager::formatText(TKUtil::localisedText("SOCIAL_FOLLOW_BLOCKED_TEXT"), {m_blockedUserName});
  TKAlertLayer* alert = TKAlertLayer::getInstance(title.c_str(), message.c_str(), nullptr);
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popups = state ? state->getPopUpManager() : nullptr;
  if (alert && popups) popups->addAndShowPopUp(alert);
}

void TKSocialManagerTwo::checkFriendsAchievmentStatus(float) {
  TKGameState* state = TKGameState::existingGameState();
  if (!state || state->getGameMode() != kGameModeOwnFarm) return;
  if (TKQuestManager* quests = state->getQuestManager())
    quests->checkQuestAction(kFriendsQuestAction, TKQuestManager::kNoItemKey, getFBAndInviteFriendsCount());
}

// ---- the table ----

void TKSocialManagerTwo::dropCaches() {
  m_needy.reset();
  m_friends.reset();
  m_followers.reset();
  // -1 marks the count as not worked out, since 0 is a valid result. The helpers are not dropped
  // because they do not come from the table.
  m_fbAndInviteFriendsCount = -1;
}

void TKSocialManagerTwo::populateSocialTable(KWArray* entries) {
  // The mutex is not recursive, so nothing called while it is held may come back to
  // populateSocialTable.
  std::lock_guard<std::mutex> lock(m_tableMutex);
  // Dropped before the connection is tried, so even a call that stores nothing makes the lists
  // reload on next use.
  dropCaches();
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
  if (!connection) return;
  if (entries) {
    forEachMap(entries, "social user", [&connection](KWMap* entry) {
      const int64_t socialId = entry->getLongLongValueForKey("social_id", 0);
      // The social id is the upsert's conflict key, so an entry without one is skipped. Answering
      // true lets the remaining entries continue.
      if (socialId == 0) {
        KWLog::log("\n LOG: a social user entry has no social id; skipped");
        return true;
      }
      // The values follow the statement's column order. For a known social id only time, level and
      // relation change; the cid, name and Facebook id from the first insert remain. A failed row
      // is logged and the loop goes on.
      if (!db()->insertDataW(connection.get(), kUpsertLink,
                             {entry->getStringValueForKey("cid", ""), entry->getStringValueForKey("user_name", ""),
                              entry->getStringValueForKey("facebook_id", ""),
                              clampedLevel(entry->getLongLongValueForKey("level", 0)),
                              entry->getIntValueForKey("relation", 0), static_cast<long long>(socialId),
                              static_cast<long long>(entry->getLongLongValueForKey("timestamp", 0))}))
        KWLog::log("\n LOG: social user %s could not be stored", entry->getStringValueForKey("cid", "").c_str());
      return true;
    });
  }
  // The batch's connection is released before the greatest time is read back below, so the stored
  // time reflects the rows just written.
  connection.reset();
  TKGameState* state = TKGameState::existingGameState();
  if (TKUserState* userState = state ? state->getUserStats() : nullptr)
    userState->setSocialUpdateTS(static_cast<uint64_t>(getLastestTimeStamp()));
}

void TKSocialManagerTwo::deleteData(KWArray* socialIds) {
  if (!socialIds) return;
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db()->getGameDbConnection());
  if (!connection) return;
  for (int i = 0; i < socialIds->count(); ++i)
    db()->deleteDataW(connection.get(), kDeleteLink, {static_cast<long long>(socialIds->getLongLongValueAtIndex(i, 0))});
}

bool TKSocialManagerTwo::deleteAllSocialUsers() { return db()->deletetData(kPurge); }

void TKSocialManagerTwo::updateRelation(const std::string& userId, int relation) {
  db()->updateData(kSetRelation, {relation, userId});
}

void TKSocialManagerTwo::updateLevel(int16_t level, const std::string& userId) {
  db()->updateData(kSetLevel, {static_cast<int>(level), userId});
  KWLog::log("\n LOG: updateData updateLevel");
}

int TKSocialManagerTwo::getUserRelation(const std::string& userId) {
  int smallest = kNoRelation;
  forEachRow(kUserRelations, {userId}, [&smallest](sqlite3_stmt* rows) {
    // A user can have several rows. A relation that is not an integer, NULL included, counts as
    // -1; rows of 3 and 7 give 3.
    const int relation = sqlite3_column_type(rows, 0) == SQLITE_INTEGER ? sqlite3_column_int(rows, 0) : -1;
    smallest = std::min(smallest, relation);
  });
  return smallest;
}

int TKSocialManagerTwo::canFollow(const std::string& userId) {
  // The smallest relation decides: rows of 1 and 3 answer hidden, not following. A user without a
  // row gets 99999 and is open, and so is one who merely follows the player (4).
  switch (getUserRelation(userId)) {
    case kSocialRelationFollowing:
      return kFollowFollowing;
    case kSocialRelationBot:
    case kSocialRelationFacebookFriend:
    case kSocialRelationGameFriend:
    case kSocialRelationInvitedFriend:
      return kFollowHidden;
    default:
      return kFollowOpen;
  }
}

KWArray* TKSocialManagerTwo::getUserIdsOfFriendAndFollowersR() {
  KWArray* ids = new KWArray();
  forEachRow(kLinkedUserIds, {}, [ids](sqlite3_stmt* rows) {
    ids->addValue(KWMakeRef<KWString>(textColumn(rows, 0)).get());
  });
  return ids;
}

KWMap* TKSocialManagerTwo::getFacebookIdsOfFbFriendsR() {
  KWMap* ids = new KWMap();
  forEachRow(kFacebookFriendIds, {}, [ids](sqlite3_stmt* rows) {
    ids->setKeyValue(textColumn(rows, 0), KWMakeRef<KWLongLong>(sqlite3_column_int64(rows, 1)).get());
  });
  return ids;
}

int64_t TKSocialManagerTwo::getLastestTimeStamp() {
  sqlite3_stmt* rows = db()->fectchData(kLatestTime);
  if (!rows) return 0;
  int64_t latest = 0;
  // Max over an empty table still returns one row, holding NULL, which SQLite reads as 0. That is
  // what sends requestServerForFriendsAndFollowers to the full list.
  if (sqlite3_step(rows) == SQLITE_ROW) latest = sqlite3_column_int64(rows, 0);
  sqlite3_finalize(rows);
  return latest;
}

// ---- lists and counts ----

KWArray* TKSocialManagerTwo::getUniqueRecrodsR(KWArray* models) {
  KWArray* unique = new KWArray();
  std::vector<std::string> seen;
  for (KWObject* element : *models) {
    auto* model = dynamic_cast<TKSocialModelTwo*>(element);
    if (!model || model->getUserId().empty()) continue;
    // Keeps the first model per id, so the result depends on the order of the input; the friends
    // queries sort by relation for this. The search is linear over the ids seen so far.
    if (std::find(seen.begin(), seen.end(), model->getUserId()) != seen.end()) continue;
    seen.push_back(model->getUserId());
    unique->addValue(model);
  }
  return unique;
}

KWArray* TKSocialManagerTwo::getFriends() {
  if (!m_friends) {
    // The count is derived from this list, so it is cleared whenever the list is rebuilt.
    m_fbAndInviteFriendsCount = -1;
    KWRef<KWArray> rows = KWRef<KWArray>::adopt(db()->fetchAllDataInArrayR<TKSocialModelTwo>(
        facebookConnected() ? kFriendsWithFacebook : kFriendsWithoutFacebook));
    // A failed read is cached as an empty list, so callers never get null, but the table is not
    // tried again until the cache is dropped.
    m_friends = rows ? KWRef<KWArray>::adopt(getUniqueRecrodsR(rows.get())) : KWMakeRef<KWArray>();
  }
  return m_friends.get();
}

KWArray* TKSocialManagerTwo::getFollowers() {
  // Here a failed read leaves the cache null, so the next call tries the table again. Duplicate
  // user ids are not removed.
  if (!m_followers) m_followers = KWRef<KWArray>::adopt(db()->fetchAllDataInArrayR<TKSocialModelTwo>(kFollowers));
  return m_followers.get();
}

KWArray* TKSocialManagerTwo::getNeedy() {
  if (!m_needy) {
    KWRef<KWArray> rows = KWRef<KWArray>::adopt(db()->fetchAllDataInArrayR<TKSocialModelTwo>(
        facebookConnected() ? kNeedyWithFacebook : kNeedyWithoutFacebook));
    m_needy = rows ? KWRef<KWArray>::adopt(getUniqueRecrodsR(rows.get())) : KWMakeRef<KWArray>();
  }
  return m_needy.get();
}

int TKSocialManagerTwo::getFriendsCount() {
  const int fixedEntries = facebookConnected() ? 2 : 3;
  // A list of 12 gives 10 with Facebook connected and 9 without; a list shorter than its fixed
  // entries gives 0.
  return std::max(getFriends()->count() - fixedEntries, 0);
}

int TKSocialManagerTwo::getFollowersCount() {
  KWArray* followers = getFollowers();
  return followers ? followers->count() : 0;
}

int TKSocialManagerTwo::getFBAndInviteFriendsCount() {
  // Must come before the test below, since rebuilding the list resets the count to -1.
  KWArray* friends = getFriends();
  if (m_fbAndInviteFriendsCount < 0) {
    int count = 0;
    for (KWObject* element : *friends) {
      // The unchecked cast holds because getUniqueRecrodsR puts nothing but TKSocialModelTwo
      // objects into this list.
      auto* model = static_cast<TKSocialModelTwo*>(element);
      if (model->isFacebookFriend() || model->isGameFriend()) ++count;
    }
    m_fbAndInviteFriendsCount = count;
  }
  return m_fbAndInviteFriendsCount;
}

// With 10 friends, 4 of them from Facebook or invitations, this gives 6.
int TKSocialManagerTwo::getFolloweCount() { return getFriendsCount() - getFBAndInviteFriendsCount(); }

void TKSocialManagerTwo::resetFriends() {
  // getFriends picks its query by the Facebook state only when it rebuilds, so the cached list
  // must be dropped for a changed connection to show.
  m_friends.reset();
  m_fbAndInviteFriendsCount = -1;
}
