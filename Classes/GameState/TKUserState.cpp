// TKUserState: the load of "user_info", its change map and the counters' rules.
#include "TKUserState.h"

#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

// Loads the counters from the server's map, applies the rules by which they change and boxes them
// into a new map for the way back. loadFromServerMap and getMapR share their keys, so a value
// leaves under the name it came in with. The operations raise m_changed, and nothing here clears
// it: that is left to setStatsFlag. Follower and like times work in two steps: the newest reported
// time is stored without a mark, then the update method raises the seen time to it and marks the
// state.
template <class Box, class Value>
void put(KWMap* map, const char* key, Value value) {
  // The box is held by a temporary reference that ends with this statement, so afterwards it lives
  // on the map's hold alone.
  map->setKeyValue(key, KWMakeRef<Box>(value).get());
}

}  // namespace

TKUserState::TKUserState() { KWLog::log("TKuserState Constructor"); }

TKUserState::~TKUserState() { KWLog::log("TKuserState Destructor"); }

bool TKUserState::loadFromServerMap(KWMap* userInfo) {
  if (!userInfo) return true;
  m_rated = userInfo->getIntValueForKey("rated", 0);
  // A map without this key gives 0, not the kInitialRateCount that a state keeps when it never
  // receives a map.
  m_rateCount = userInfo->getIntValueForKey("rate_count", 0);
  // A count above 2147483647 does not fit a signed 32-bit int, so it is read through the long
  // getter and then kept as its low 32 bits.
  m_trainPoints = static_cast<uint32_t>(userInfo->getLongValueForKey("train_points", 0));
  m_likedTimeStamp = userInfo->getLongValueForKey("last_liked_time", 0);
  m_serverVouchers = userInfo->getLongValueForKey("server_vouchers", 0);
  m_ratePopUpCount = userInfo->getIntValueForKey("rate_popup_count", 0);
  m_userMessageId = userInfo->getStringValueForKey("message_id", "0");
  m_userMessageCount = userInfo->getIntValueForKey("message_counter", 0);
  m_maxGemsPurchased = userInfo->getIntValueForKey("maxpurchasedgems", 0);
  m_maxCoinsPurchased = userInfo->getIntValueForKey("maxpurchasedcoins", 0);
  m_lastFreeAdUseTime = static_cast<uint32_t>(userInfo->getLongValueForKey("last_free_ad_usage", 0));
  m_dailyLoginUseTime = static_cast<uint32_t>(userInfo->getLongValueForKey("last_login_bonus_time", 0));
  m_followerParsedTime = userInfo->getLongValueForKey("last_followed_time", 0);
  m_socialMsgsTimeStamp = static_cast<uint64_t>(userInfo->getLongLongValueForKey("social_msgs_ts", 0));
  m_socialUpdateTimeStamp = static_cast<uint64_t>(userInfo->getLongLongValueForKey("social_update_ts", 0));
  m_newspaperAdLastSpawnTime = userInfo->getLongValueForKey("newspaper_ad_last_spawn_time", 0);
  // The cast makes the argument match %ld, since an int32_t need not be a long.
  KWLog::log("Event Fired loaded newspaper_ad_last_spawn_time from server: %ld",
             static_cast<long>(m_newspaperAdLastSpawnTime));
  return true;
}

// Leaves m_changed as it is, so whoever sends the map also has to clear the mark. Each box type
// follows the signedness and width of the value it carries.
KWMap* TKUserState::getMapR() {
  KWMap* map = new KWMap();
  // A constant rather than a field; loadFromServerMap does not read it back.
  put<KWInt>(map, "cid", 1);
  put<KWInt>(map, "rated", m_rated);
  put<KWInt>(map, "rate_count", m_rateCount);
  put<KWIntU>(map, "train_points", m_trainPoints);
  // Only the low 32 bits of the 64-bit field go out: 4294967297 would be sent as 1.
  put<KWLong>(map, "last_liked_time", getLikedTimeStamp());
  put<KWLong>(map, "server_vouchers", m_serverVouchers);
  put<KWString>(map, "message_id", m_userMessageId);
  put<KWInt>(map, "rate_popup_count", m_ratePopUpCount);
  put<KWLongLong>(map, "social_msgs_ts", static_cast<int64_t>(m_socialMsgsTimeStamp));
  put<KWInt>(map, "message_counter", m_userMessageCount);
  put<KWInt>(map, "maxpurchasedgems", m_maxGemsPurchased);
  put<KWInt>(map, "maxpurchasedcoins", m_maxCoinsPurchased);
  put<KWIntU>(map, "last_free_ad_usage", m_lastFreeAdUseTime);
  put<KWLong>(map, "last_followed_time", m_followerParsedTime);
  put<KWIntU>(map, "last_login_bonus_time", m_dailyLoginUseTime);
  put<KWLongLong>(map, "social_update_ts", static_cast<int64_t>(m_socialUpdateTimeStamp));
  put<KWLongLong>(map, "newspaper_ad_last_spawn_time", static_cast<int64_t>(m_newspaperAdLastSpawnTime));
  return map;
}

void TKUserState::setRatedValue(int32_t rated) {
  m_rated = rated;
  m_changed = true;
}

void TKUserState::incRateCount(int32_t limit) {
  // With a limit of 5, a count of 4 becomes 5 and the next call gives 0. The initial 10000 also
  // drops to 0 at the first call for any limit up to 10000.
  m_rateCount = (m_rateCount >= limit || m_rateCount < 0) ? 0 : m_rateCount + 1;
  m_changed = true;
}

// Held within the unsigned 32-bit range, so that a spend larger than the balance gives 0.
void TKUserState::addAndUpdateTrainPoints(int32_t amount) {
  // Summed in 64 bits because unsigned 32-bit arithmetic would wrap: 10 points and an amount of
  // -25 give -15 here, which the next line turns into 0.
  int64_t points = static_cast<int64_t>(m_trainPoints) + amount;
  if (points < 0) points = 0;
  if (points > std::numeric_limits<uint32_t>::max()) points = std::numeric_limits<uint32_t>::max();
  setTrainPoints(static_cast<uint32_t>(points));
  // setTrainPoints stores without marking, so the mark has to be set here.
  m_changed = true;
}

void TKUserState::updateUserMessageId(const std::string& messageId) {
  m_userMessageId = messageId;
  m_changed = true;
}

void TKUserState::updateUserMessageCount(int32_t count) {
  m_userMessageCount = count;
  m_changed = true;
}

void TKUserState::updateMaxPurchasedGems(int32_t amount) {
  // An equal or smaller amount leaves the mark alone too, so repeating a purchase of the same size
  // causes no post by itself.
  if (amount <= m_maxGemsPurchased) return;
  m_maxGemsPurchased = amount;
  m_changed = true;
}

void TKUserState::updateMaxPurchasedCoins(int32_t amount) {
  if (amount <= m_maxCoinsPurchased) return;
  m_maxCoinsPurchased = amount;
  m_changed = true;
}

void TKUserState::setLastFreeAdUseTime(uint32_t time) {
  m_lastFreeAdUseTime = time;
  m_changed = true;
}

void TKUserState::setDailyLoginUseTime(uint32_t time) {
  m_dailyLoginUseTime = time;
  m_changed = true;
}

void TKUserState::setSocialMsgTS(uint64_t timeStamp) {
  m_socialMsgsTimeStamp = timeStamp;
  m_changed = true;
}

void TKUserState::setSocialUpdateTS(uint64_t timeStamp) {
  m_socialUpdateTimeStamp = timeStamp;
  m_changed = true;
}

void TKUserState::setNewspaperAdLastSpawnTime(int32_t time) {
  m_newspaperAdLastSpawnTime = time;
  m_changed = true;
}

void TKUserState::updateFollowerParsedTime() {
  // The newest time starts at 0 and is not loaded from the server, so a loaded time stays as it is
  // until setFollowerMaxTime reports a later one.
  if (m_followerParsedTime >= m_newestFollowerTime) return;
  m_followerParsedTime = m_newestFollowerTime;
  m_changed = true;
}

void TKUserState::updateLikeTimeStamp() {
  // The newest like time arrives as an unsigned 32-bit number and can exceed the signed range,
  // which is why both fields are 64 bits wide.
  if (static_cast<uint64_t>(m_likedTimeStamp) >= static_cast<uint64_t>(m_newestLikeTime)) return;
  m_likedTimeStamp = m_newestLikeTime;
  m_changed = true;
}

void TKUserState::setFollowerMaxTime(int32_t time) {
  // Reports may come in any order, as only a later time replaces the stored one. The seen time
  // waits for updateFollowerParsedTime.
  if (time > m_newestFollowerTime) m_newestFollowerTime = time;
}
