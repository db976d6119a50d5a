// TKUser: the ordered load of the server's "user" object with its defaults, the balance updates,
// and the change map, analytics map and JSON form.
#include "TKUser.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWPushNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameState.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"

namespace {

// The balance after the operation, held within 32 bits.
int32_t applyOperation(kGArithmaticOperationType operation, int32_t balance, int32_t amount) {
  // Calculated in 64 bits because the 32-bit sum could overflow before it is checked: 2147483000
  // plus 1000 gives 2147484000 and is held at 2147483647. The lower limit is that of the type, not
  // zero, so 5 less 8 gives -3.
  int64_t result = balance;
  if (operation == kGArithmaticOperationTypeAdd) result += amount;
  if (operation == kGArithmaticOperationTypeSubtract) result -= amount;
  if (result > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (result < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(result);
}

// A count that the server may leave out: -1 (missing) reads as 0.
int32_t countOrZero(KWMap* map, const char* key) {
  // Only -1 is replaced; another negative such as -5 passes through unchanged.
  int32_t value = map->getIntValueForKey(key, -1);
  return value == -1 ? 0 : value;
}

int32_t longCountOrZero(KWMap* map, const char* key) {
  int32_t value = map->getLongValueForKey(key, -1);
  return value == -1 ? 0 : value;
}

// The temporary reference ends with the statement, so these three helpers count on the map keeping
// the value itself.
void putInt(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWInt>(value).get()); }
void putLong(KWMap* map, const char* key, int32_t value) { map->setKeyValue(key, KWMakeRef<KWLong>(value).get()); }
void putText(KWMap* map, const char* key, const std::string& value) {
  map->setKeyValue(key, KWMakeRef<KWString>(value).get());
}

}  // namespace

TKUser::TKUser() { KWLog::log("\n LOG: TKUser Constructoer"); }

TKUser::~TKUser() { KWLog::log("\n LOG: TKUser Destructor"); }

// Runs the steps in order and stops at the first that fails; the fields read before it keep their
// new values. The device step cannot fail.
bool TKUser::loadFromServerMap(KWMap* user) {
  if (!user) return false;
  // Taken from the game mode, not from the record, so the mode must already be set when a
  // neighbour's record is loaded.
  bool ownFarm = TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm;
  if (!loadIdentity(user, ownFarm)) return false;
  if (!loadBalances(user)) return false;
  if (!loadProgress(user)) return false;
  loadDevice(user);
  // A neighbour's record ends here, so that visiting a farm does not switch the language of the
  // game.
  if (!ownFarm) return true;
  return reconcileLanguage();
}

// Only "cid" is required. The other fields fall back to another source or stay empty, and an empty
// one marks the record changed even when the fallback has nothing to offer.
bool TKUser::loadIdentity(KWMap* user, bool ownFarm) {
  m_userId = user->getStringValueForKey("cid", "");
  if (m_userId.empty()) return false;
  // Null on a visit, so the player's own invite code and name cannot end up in a neighbour's
  // record.
  SLCUser* social = ownFarm ? VGLoadUtil::getSocialUser() : nullptr;

  m_inviteCode = user->getStringValueForKey("invite_code", "");
  if (m_inviteCode.empty()) {
    if (social) m_inviteCode = social->getInviteCode();
    m_changed = true;
  }
  m_userName = user->getStringValueForKey("user_name", "");
  if (m_userName.empty()) {
    if (social) m_userName = social->getUserName();
    m_changed = true;
    // Last resort after the social name. On a visit there is no social user, so a nameless
    // neighbour gets the game's name at once.
    if (m_userName.empty()) m_userName = VGGameConfig::sharedInstance()->getGameName();
  }
  m_facebookId = user->getStringValueForKey("facebook_id", "");
  if (m_facebookId.empty()) m_changed = true;
  m_facebookName = user->getStringValueForKey("facebook_name", "");
  if (m_facebookName.empty()) m_changed = true;
  m_farmName = user->getStringValueForKey("farm_name", "");
  if (m_farmName.empty()) {
    // Needs the user name settled above, including its fallbacks. A neighbour's missing farm name
    // stays empty.
    if (ownFarm) m_farmName = m_userName;
    m_changed = true;
  }
  return true;
}

// Coins and bucks are required, and -1 stands for a missing key: -1 fails the load, while -20 is
// stored as 0. Coins are stored before bucks are checked, so a failure on bucks leaves the new
// coins in place.
bool TKUser::loadBalances(KWMap* user) {
  int32_t coins = user->getLongValueForKey("coins", -1);
  if (coins == -1) return false;
  setCoins(coins < 0 ? 0 : coins);
  int32_t bucks = user->getLongValueForKey("bucks", -1);
  if (bucks == -1) return false;
  setBucks(bucks < 0 ? 0 : bucks);
  // A negative balance other than -1 is kept here: -3 stays -3 in the record, though getVouchers
  // reports 0.
  m_vouchers = longCountOrZero(user, "vouchers");
  m_logCount = longCountOrZero(user, "log_count");
  m_vouchersTimeStamp = longCountOrZero(user, "vouchers_ts");
  // Read as a whole number, so that experience above 2^24 keeps its exact value.
  int64_t experience = user->getLongLongValueForKey("xp", -1);
  // Missing experience counts as 0 and does not fail the load, unlike a missing balance.
  if (experience < 0) experience = 0;
  // The largest value accepted is 4294967295; 4294967296 fails the load before anything is stored.
  if (experience > std::numeric_limits<uint32_t>::max()) return false;
  setExperience(static_cast<uint64_t>(experience));
  return true;
}

// Requires "level", "obj_max_id", "tutorial_step" and "tutorial_substep"; the counts and flags
// between them may be absent and then read as 0.
bool TKUser::loadProgress(KWMap* user) {
  int32_t level = user->getIntValueForKey("level", -1);
  if (level == -1) return false;
  setLevel(level);
  m_objectMaxId = user->getIntValueForKey("obj_max_id", -1);
  if (m_objectMaxId == -1) {
    // Replaces the -1 before failing, so the missing marker does not stay behind as the object
    // counter. The two tutorial steps below do the same with 0.
    m_objectMaxId = kDefaultObjectMaxId;
    return false;
  }
  m_offerBucks = countOrZero(user, "offerbucks");
  m_offerCoins = countOrZero(user, "offercoins");
  m_purchasedBucks = countOrZero(user, "purchasedbucks");
  m_purchasedCoins = countOrZero(user, "purchasedcoins");
  m_deductedBucks = countOrZero(user, "deductedbucks");
  m_deductedCoins = countOrZero(user, "deductedcoins");
  m_toolGenerationCount = countOrZero(user, "tool_gen_count");
  m_tutorialStep = user->getIntValueForKey("tutorial_step", -1);
  if (m_tutorialStep == -1) {
    m_tutorialStep = 0;
    return false;
  }
  m_tutorialFlags = user->getIntValueForKey("tutorial_completion_flag", 0);
  m_tutorialFlags2 = user->getIntValueForKey("tutorial_completion_flag2", 0);
  m_tutorialSubStep = user->getIntValueForKey("tutorial_substep", -1);
  if (m_tutorialSubStep == -1) {
    m_tutorialSubStep = 0;
    return false;
  }
  return true;
}

void TKUser::loadDevice(KWMap* user) {
  int32_t platform = user->getIntValueForKey("platform", -1);
  int32_t devicePlatform = KWUtil::getDevicePlatform();
  if (platform == -1 || platform != devicePlatform) {
    setPlatform(devicePlatform);
  } else {
    m_platform = platform;
  }
  m_deviceToken = user->getStringValueForKey("device_token", "");
  if (m_deviceToken.empty()) {
    m_deviceToken = KWPushNotificationWrapper::sharedInstance()->getToken();
    m_changed = true;
  }
  m_lastUpdatedTime = user->getLongValueForKey("updated", 0);
  if (m_lastUpdatedTime == 0) {
    m_lastUpdatedTime = TKUtil::serverTime32();
    m_changed = true;
  }
  m_createdTime = user->getLongValueForKey("created", 0);
  if (m_createdTime == 0) {
    m_createdTime = TKUtil::serverTime32();
    m_changed = true;
  }
  m_sessionNumber = user->getIntValueForKey("session_num", 0);
  if (m_sessionNumber == 0) {
    m_sessionNumber = 1;
    m_changed = true;
  }
  m_facebookConnected = user->getBoolValueForKey("is_facebook_connected", false);
  m_language = user->getStringValueForKey("language", "");
}

// The record's language wins over the game's, unless the record has none: then it takes the
// game's. Either way the game switches language and reads the catalogue in it.
bool TKUser::reconcileLanguage() {
  int stored = VGUtil::getLanguageCodeFromString(m_language);
  int current = VGGameLoader::sharedInstance()->getLangugeCodeNum();
  // The empty test is needed because the code found for an empty language might equal the current
  // one; returning here would then leave the record without a language. With stored code 2 and
  // current code 0, the load goes on and switches the game to 2.
  if (stored == current && !m_language.empty()) return true;
  bool switched;
  if (m_language.empty()) {
    setLanguageCode(VGUtil::getLanguageStringFromCode(current));
    switched = TKUtil::changeCurrentLanguageWith(current);
  } else {
    switched = TKUtil::changeCurrentLanguageWith(stored);
  }
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  // The tutorial is told only after a successful switch, and it may not exist yet during a load.
  if (switched && tutorial) tutorial->performLanguageChangedTasks();
  return switched;
}

KWMap* TKUser::getMapR() {
  m_lastUpdatedTime = TKUtil::serverTime32();
  KWMap* map = new KWMap();
  map->setKeyValue("xp", KWMakeRef<KWLongLong>(static_cast<int64_t>(m_experience)).get());
  putInt(map, "level", m_level);
  putInt(map, "coins", m_coins);
  putInt(map, "bucks", m_bucks);
  putInt(map, "log_count", m_logCount);
  putInt(map, "vouchers", m_vouchers);
  putText(map, "cid", m_userId);
  putLong(map, "created", m_createdTime);
  putLong(map, "updated", m_lastUpdatedTime);
  putText(map, "user_name", m_userName);
  putText(map, "farm_name", m_farmName);
  putInt(map, "obj_max_id", m_objectMaxId);
  putInt(map, "offerbucks", m_offerBucks);
  putInt(map, "offercoins", m_offerCoins);
  putInt(map, "platform", m_platform);
  putText(map, "facebook_id", m_facebookId);
  putInt(map, "tutorial_step", m_tutorialStep);
  putInt(map, "deductedbucks", m_deductedBucks);
  putInt(map, "deductedcoins", m_deductedCoins);
  putLong(map, "vouchers_ts", m_vouchersTimeStamp);
  putText(map, "facebook_name", m_facebookName);
  putInt(map, "purchasedbucks", m_purchasedBucks);
  putInt(map, "purchasedcoins", m_purchasedCoins);
  putText(map, "device_token", m_deviceToken);
  putInt(map, "tutorial_substep", m_tutorialSubStep);
  putInt(map, "tool_gen_count", m_toolGenerationCount);
  putText(map, "language", m_language);
  putText(map, "invite_code", m_inviteCode);
  putInt(map, "tutorial_completion_flag", m_tutorialFlags);
  putInt(map, "tutorial_completion_flag2", m_tutorialFlags2);
  putText(map, "country", TKGameConstants::sharedGameConstants()->getCountry());
  putInt(map, "is_facebook_connected", m_facebookConnected ? 1 : 0);
  return map;
}

KWMap* TKUser::getLogMapR() {
  KWMap* map = new KWMap();
  putInt(map, "level", m_level);
  putLong(map, "act_date", TKUtil::serverTime32());
  putLong(map, "reg_date", m_createdTime);
  putInt(map, "gems_balance", m_bucks);
  putText(map, "player_id", m_userId);
  putInt(map, "coins_balance", m_coins);
  return map;
}

std::string TKUser::getAsJSON() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("user_id");
  writer.String(m_userId.c_str(), static_cast<rapidjson::SizeType>(m_userId.size()));
  // The numbers are split into two tables because experience is written between them as an
  // unsigned 64-bit value, which a table of 32-bit values cannot hold.
  const std::pair<const char*, int32_t> before[] = {{"coins", m_coins}, {"bucks", m_bucks}};
  for (const auto& member : before) {
    writer.Key(member.first);
    writer.Int(member.second);
  }
  writer.Key("xp");
  writer.Uint64(m_experience);
  // Some keys differ in case from those of getMapR, such as "purchasedBucks" against
  // "purchasedbucks", so the two forms are not interchangeable.
  const std::pair<const char*, int32_t> after[] = {
      {"level", m_level},
      {"vouchers", m_vouchers},
      {"obj_max_id", m_objectMaxId},
      {"purchasedBucks", m_purchasedBucks},
      {"purchasedCoins", m_purchasedCoins},
      {"offerBucks", m_offerBucks},
      {"offerCoins", m_offerCoins},
      {"deductedBucks", m_deductedBucks},
      {"deductedCoins", m_deductedCoins},
      {"tool_gen_count", m_toolGenerationCount},
  };
  for (const auto& member : after) {
    writer.Key(member.first);
    writer.Int(member.second);
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Adding 30 to 100 coins stores 130 and raises the log count by one. The flag is set here because
// setCoins does not mark the record.
void TKUser::updateCoins(kGArithmaticOperationType operation, int32_t amount) {
  setCoins(applyOperation(operation, m_coins, amount));
  ++m_logCount;
  m_changed = true;
}

void TKUser::updateBucks(kGArithmaticOperationType operation, int32_t amount) {
  setBucks(applyOperation(operation, m_bucks, amount));
  ++m_logCount;
  m_changed = true;
}

// May go below zero: 2 less 5 stores -3, which getVouchers shows as 0 and a later addition starts
// from.
void TKUser::updateVouchers(kGArithmaticOperationType operation, int32_t amount) {
  m_vouchers = applyOperation(operation, m_vouchers, amount);
  ++m_logCount;
  m_changed = true;
}

// A purchase statistic, so neither the coin balance nor the log count moves; a caller that grants
// the coins must also call updateCoins. A total above 0 makes getIsPayingUser true.
void TKUser::updatePurchasedCoins(kGArithmaticOperationType operation, int32_t amount) {
  m_purchasedCoins = applyOperation(operation, m_purchasedCoins, amount);
  m_changed = true;
}

void TKUser::updatePurchasedBucks(kGArithmaticOperationType operation, int32_t amount) {
  m_purchasedBucks = applyOperation(operation, m_purchasedBucks, amount);
  m_changed = true;
}

// The load goes through this setter too, so a load that gets as far as the experience leaves the
// record marked changed.
void TKUser::setExperience(uint64_t experience) {
  m_experience = experience;
  m_changed = true;
}

void TKUser::setLevel(int32_t level) {
  m_level = level;
  m_changed = true;
}

void TKUser::updateVoucherTimeStamp(int32_t time) {
  m_vouchersTimeStamp = time;
  m_changed = true;
}

// Replaces the count and does not add to it; the caller passes the new total.
void TKUser::updateToolGenerationCount(int32_t count) {
  m_toolGenerationCount = count;
  m_changed = true;
}

void TKUser::updateTutorialStep(int32_t step) {
  m_tutorialStep = step;
  m_changed = true;
}

// The counter is the tutorial sub-step, sent to the server as "tutorial_substep".
void TKUser::updateTutorialCounter(int32_t subStep) {
  m_tutorialSubStep = subStep;
  m_changed = true;
}

// Overwrites the whole value, so a caller that wants to keep flags already set must include them.
// The same holds for the second set.
void TKUser::updateTutorialFlag(int32_t flags) {
  m_tutorialFlags = flags;
  m_changed = true;
}

void TKUser::updateTutorialFlag2(int32_t flags) {
  m_tutorialFlags2 = flags;
  m_changed = true;
}

// Takes any value without comparing it with the current one. Since the counter numbers new farm
// objects, a lower value could lead to numbers already in use.
void TKUser::setObjectMaxId(int32_t objectMaxId) {
  m_objectMaxId = objectMaxId;
  m_changed = true;
}

void TKUser::setUserName(const std::string& name) {
  m_userName = name;
  m_changed = true;
}

void TKUser::setFarmName(const std::string& name) {
  m_farmName = name;
  m_changed = true;
}

void TKUser::setFacebookName(const std::string& name) {
  m_facebookName = name;
  m_changed = true;
}

// Changes only the record; the game's own language is switched in reconcileLanguage.
void TKUser::setLanguageCode(const std::string& language) {
  m_language = language;
  m_changed = true;
}

void TKUser::setIsFacebookConnected(bool connected) {
  m_facebookConnected = connected;
  m_changed = true;
}

void TKUser::setPlatform(int32_t platform) {
  m_platform = platform;
  m_changed = true;
}

// The value lasts only until the next getMapR, which stamps the server time over it.
void TKUser::setLastUpdatedTime(int32_t time) {
  m_lastUpdatedTime = time;
  m_changed = true;
}

void TKUser::setFaceBookId(const std::string& facebookId) {
  // Setting the same id again returns early, so it does not cause the record to be sent once more.
  if (facebookId == m_facebookId) return;
  m_facebookId = facebookId;
  m_changed = true;
}
