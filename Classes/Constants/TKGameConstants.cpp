// Reading the game constants from the configuration reply through one table of rows, and the
// values derived from them.
#include "TKGameConstants.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"

namespace {

using Id = TKGameConstants::Constant;

// The order is part of the contract: populateCustomObj casts these values to indexes into its
// sections array, which is filled in the order of kSectionKeys. A new section needs an entry in
// the same place there and a larger array.
enum class Section { kCustom, kGlobal, kGame };
// The kind decides both which class ids a sent value may have (fits) and which field of
// TKGameConstants::Value is filled: number for kInt and kBool, real for kFloat, text for kText and
// object for kMap and kArray.
enum class Kind { kInt, kBool, kFloat, kText, kMap, kArray };
// kStripHtml and kPlayerBucket work on the value after it is stored, whether it was sent or is the
// default; kKeepWhenAbsent acts earlier and leaves the store untouched.
enum class Rule {
  kPlain,
  kStripHtml,       // the first ".html" is removed
  kKeepWhenAbsent,  // an absent key keeps the value held so far
  kPlayerBucket,    // only the player's bucket of the three is kept
};

// Values are stored under id, so a row's place in the table decides only when it is read, not
// where its value lands.
struct Row {
  Id id;
  Section section;
  const char* group;  // a map inside the section holding the key, or null
  const char* key;
  Kind kind;
  const char* fallback;  // the default: a number, a text, JSON for maps and arrays; null: none
  const char* initial;   // before the first configuration when it differs; null: the default
  Rule rule;
  bool late;  // read after the hand-off of the messages and offers
};

// Settings of the build.
constexpr const char* kFacebookIconsBase = "https://static.farm-game.example/fb_icons/";
constexpr const char* kFeedbackAddress = "support@farm-game.example";
// pageForLanguage appends the language suffix and ".html" to this, so "fr" ends in "error_fr.html"
// and "en" in "error.html".
constexpr const char* kErrorPageBase = "https://www.farm-game.example/help/error";
constexpr const char* kCharityHomePage = "https://www.charitywater.org";

// The weights of each bucket add up to 100 (bucket "0": 10+20+20+10+20+20). The buckets differ in
// which two keys have 10 instead of 20.
constexpr const char* kUpgradeBuckets =
    "{\"0\":{\"3_5_3\":10,\"3_5_4\":20,\"3_5_5\":20,\"3_5_6\":10,\"3_5_7\":20,\"3_5_8\":20},"
    "\"1\":{\"3_5_3\":20,\"3_5_4\":10,\"3_5_5\":20,\"3_5_6\":20,\"3_5_7\":10,\"3_5_8\":20},"
    "\"2\":{\"3_5_3\":20,\"3_5_4\":20,\"3_5_5\":10,\"3_5_6\":20,\"3_5_7\":20,\"3_5_8\":10}}";
// Here too each bucket adds up to 100: one key has 20 and the other two have 40.
constexpr const char* kExpansionBuckets =
    "{\"0\":{\"3_5_9\":20,\"3_5_10\":40,\"3_5_11\":40},\"1\":{\"3_5_9\":40,\"3_5_10\":20,\"3_5_11\":40},"
    "\"2\":{\"3_5_9\":40,\"3_5_10\":40,\"3_5_11\":20}}";

constexpr Section C = Section::kCustom;
constexpr Section G = Section::kGlobal;
constexpr Kind I = Kind::kInt;
constexpr Kind T = Kind::kText;
constexpr Kind M = Kind::kMap;
constexpr Rule P = Rule::kPlain;

// A null fallback leaves the constant empty, so map getters such as getSpecialOfferMap return null
// until the server sends the key. Where initial is set, the value changes with the first
// configuration even if the key is missing: "message_sent_interval" is 0 before it and 70 after.
const Row kRows[] = {
    {Id::kCharityScreenFontSize, C, nullptr, "charity_screen_fontsize", I, "10", nullptr, P, false},
    {Id::kRestartTime, C, nullptr, "restart_time", I, "10", nullptr, P, false},
    {Id::kNewsPaperRefreshTime, C, nullptr, "newspaper_refresh_time", I, "600", nullptr, P, false},
    {Id::kSocialFollowLimit, C, nullptr, "social_follow_limit", I, "5", nullptr, P, false},
    {Id::kDeltaPostInterval, C, nullptr, "delta_post_interval", I, "10", nullptr, P, false},
    {Id::kMysteryPopupCost, C, nullptr, "mystery_popup_unlock_cost", I, "0", nullptr, P, false},
    {Id::kDeltaFileWriteInterval, C, nullptr, "delta_file_write_interval", I, "5", nullptr, P, false},
    {Id::kPostIntervalOnClose, C, nullptr, "delta_post_interval", I, "10", nullptr, P, false},
    {Id::kForcePost, C, nullptr, "is_force_post_enabled", I, "0", nullptr, P, false},
    {Id::kTGDynamiteKey, C, nullptr, "tg_dynamite_key", T, "3_5_1", nullptr, P, false},
    {Id::kTGAxeKey, C, nullptr, "tg_axe_key", T, "3_5_2", nullptr, P, false},
    {Id::kTGDivisorFactor, C, nullptr, "tg_divisor_factor", I, "10", nullptr, P, false},
    {Id::kTGUpperLimit, C, nullptr, "tg_upper_limit", I, "20", nullptr, P, false},
    {Id::kTGZRange, C, nullptr, "tg_z_range", I, "20", nullptr, P, false},
    {Id::kTGSubCount, C, nullptr, "tg_sub_count", I, "50", nullptr, P, false},
    {Id::kFacebookIconsUrl, C, nullptr, "facebook_icons", T, kFacebookIconsBase, nullptr, P, false},
    {Id::kSocialLevelInterval, C, nullptr, "social_level_interval", I, "86401", "0", P, false},
    {Id::kSocialMsgSentInterval, C, nullptr, "message_sent_interval", I, "70", "0", P, false},
    {Id::kSocialMsgFetchInterval, C, nullptr, "message_fetch_interval", I, "70", "0", P, false},
    {Id::kSocialMsgDeleteCount, C, nullptr, "max_expire_message_count", I, "50", "0", P, false},
    {Id::kSocialMsgExpireDays, C, nullptr, "message_expire_time_days", I, "30", "0", P, false},
    {Id::kHelpUrl, C, nullptr, "help_url", T, "", nullptr, Rule::kStripHtml, false},
    {Id::kLearnMoreUrl, C, nullptr, "learn_more_url", T, "", nullptr, Rule::kStripHtml, false},
    {Id::kAboutUsUrl, C, nullptr, "aboutus_url", T, "", nullptr, Rule::kStripHtml, false},
    {Id::kLoadingTips, C, nullptr, "loading_tips_localize", M, nullptr, "{\"loading\":[],\"loading_ar\":[]}", P, false},
    {Id::kVideoSkipTime, C, nullptr, "offer_video_interval", I, "0", nullptr, P, false},
    {Id::kSpecialOffers, C, nullptr, "specialOffers", M, nullptr, nullptr, P, false},
    {Id::kSpecialItemSale, C, nullptr, "specialItemSale", M, nullptr, nullptr, P, false},
    {Id::kMarketingSdks, C, nullptr, "marketing_sdks", M, nullptr, nullptr, P, false},
    {Id::kInventoryLimit, C, nullptr, "inventory_limit", I, "99", nullptr, P, false},
    {Id::kStaticImagesCrops, C, nullptr, "static_images_crops_list", Kind::kArray, "[]", nullptr, P, false},
    {Id::kLimitAchievementStageOne, C, nullptr, "limit_achievement_complete_1", I, "5", nullptr, P, false},
    {Id::kLimitAchievementStageTwo, C, nullptr, "limit_achievement_complete_2", I, "15", nullptr, P, false},
    {Id::kAppStoreUrl, C, nullptr, "appstore_url", T, "", nullptr, P, false},
    {Id::kLongPressInterval, C, nullptr, "long_press_interval", Kind::kFloat, "0.045", nullptr, P, false},
    {Id::kTGCategoryProbability, C, nullptr, "tg_category_probability", M,
     "{\"tool_items\":65,\"upgrade_items\":35,\"expansion_items\":0}", nullptr, P, false},
    {Id::kNpc, C, nullptr, "npc", M,
     "{\"unlock_level\":5,\"max_npc\":2,\"max_time_interval\":120,\"min_time_interval\":900,\"max_coins\":100,"
     "\"min_coins\":300}",
     nullptr, P, false},
    {Id::kTGUpgradeProbability, C, nullptr, "tg_upgrade_probability", M, kUpgradeBuckets, nullptr,
     Rule::kPlayerBucket, false},
    {Id::kTGExpansionProbability, C, nullptr, "tg_expansion_probability", M, kExpansionBuckets, nullptr,
     Rule::kPlayerBucket, false},
    {Id::kGemsToCoinsConversion, C, nullptr, "gems_to_coins_conversion", I, "20", nullptr, P, false},
    {Id::kVoucherToGemsConversion, C, nullptr, "voucher_to_gems_conversion", I, "20", nullptr, P, false},
    {Id::kTGLevelMultiplier, C, nullptr, "tg_level_multiplier", I, "2", nullptr, P, false},
    {Id::kHomeLocationX, C, nullptr, "home_location_x", I, "15", nullptr, P, false},
    {Id::kHomeLocationY, C, nullptr, "home_location_y", I, "13", nullptr, P, false},
    {Id::kFeedbackEmail, C, nullptr, "feedback_email", T, kFeedbackAddress, nullptr, P, false},
    {Id::kLevelCoinsMap, C, nullptr, "level_coins_map", M, "{\"2_2\":100,\"6_6\":500}", nullptr,
     Rule::kKeepWhenAbsent, false},
    {Id::kLevelGemsMap, C, nullptr, "level_gems_map", M,
     "{\"3_5\":1,\"7_39\":1,\"40_49\":2,\"50_50\":10,\"51_66\":3}", nullptr, Rule::kKeepWhenAbsent, false},
    {Id::kForceRestartTime, C, nullptr, "force_restart_time", I, "120", nullptr, P, false},
    {Id::kMysteryBoxConfig, Section::kGame, nullptr, "mysteryBoxConfig", M, nullptr, nullptr, P, false},
    {Id::kCountry, G, nullptr, "country", T, "", nullptr, P, false},
    {Id::kSessionId, G, nullptr, "session_id", I, "0", nullptr, P, false},
    {Id::kAnalyticsMode, G, nullptr, "analyticsmode", I, "0", nullptr, P, false},
    {Id::kCurrencyAnalyticsMode, G, nullptr, "currency_analyticsmode", I, "0", nullptr, P, false},
    {Id::kCharityWaterEnable, C, "charity_water", "charity_water_enable", Kind::kBool, "0", nullptr, P, true},
    {Id::kCharityWaterTimes, C, "charity_water", "charity_water_times", M, nullptr, nullptr, P, true},
    {Id::kSkipTutorialEnable, C, nullptr, "skip_tutorial_enable", Kind::kBool, "0", nullptr, P, true},
    {Id::kNoticeBoard, C, nullptr, "notice_board", M, nullptr, nullptr, P, true},
    {Id::kStoreChecksum, C, nullptr, "enable_checksum", I, "1", nullptr, P, true},
    {Id::kVideoTicketUnlockLevel, C, nullptr, "video_ticket_unlock_level", I, "3", "0", P, true},
};

// Only the counts are compared. That every id has a row of its own has to be kept by whoever edits
// the table.
static_assert(std::size(kRows) == TKGameConstants::kConstantCount, "one row per constant");

// The values a number from the server may take; outside them its default stands. Timer periods
// and divisors start at 1 (a post interval of 0 would post every frame), counts and times at 0.
// The tool-generation numbers have rules of their own where they are used.
struct Range {
  Id id;
  // Both limits belong to the range, so a sent value equal to least or most is accepted.
  double least;
  double most;
};
constexpr double kMost = 2147483647.0;
const Range kRanges[] = {
    {Id::kCharityScreenFontSize, 1, 200},      {Id::kRestartTime, 0, kMost},
    {Id::kNewsPaperRefreshTime, 1, kMost},     {Id::kSocialFollowLimit, 0, kMost},
    {Id::kDeltaPostInterval, 1, kMost},        {Id::kMysteryPopupCost, 0, kMost},
    {Id::kDeltaFileWriteInterval, 1, kMost},   {Id::kPostIntervalOnClose, 1, kMost},
    {Id::kVideoSkipTime, 0, kMost},            {Id::kInventoryLimit, 0, kMost},
    {Id::kLimitAchievementStageOne, 0, kMost}, {Id::kLimitAchievementStageTwo, 0, kMost},
    {Id::kLongPressInterval, 0.001, 10},       {Id::kGemsToCoinsConversion, 1, kMost},
    {Id::kVoucherToGemsConversion, 1, kMost},  {Id::kForceRestartTime, 0, kMost},
    {Id::kSocialMsgFetchInterval, 1, kMost},
};

// Null means that the constant has no limits, which inRange treats as accepted.
const Range* rangeOf(Id id) {
  for (const Range& range : kRanges) {
    if (range.id == id) return &range;
  }
  return nullptr;
}

// Indexed by the numeric value of Section, so the order has to match that enum.
const char* const kSectionKeys[] = {"CustomConfig", "GlobalConfig", "GameConfig"};

// Accepts a null map, so lookups can be chained without a check at each step. The result is lent:
// a caller that keeps it must retain it, as getReleventMapFromArrayR does.
KWMap* mapValue(KWMap* map, const char* key) {
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  // The class id is compared before the cast because the reply may hold a text or a list where a
  // map is expected; such a value counts as missing.
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

// This relies on the ids of the number classes forming one unbroken run from bool to long long.
bool isNumber(int16_t cid) { return cid >= kKWClassIdBool && cid <= kKWClassIdLongLong; }

// Any number class fits any number row, so true is accepted for an integer and 1 for a switch. A
// quoted "10" is a string and does not fit; the row then behaves as if the key were absent.
bool fits(Kind kind, int16_t cid) {
  switch (kind) {
    case Kind::kInt:
    case Kind::kBool:
    case Kind::kFloat:
      return isNumber(cid);
    case Kind::kText:
      return cid == kKWClassIdString;
    case Kind::kMap:
      return cid == kKWClassIdMap;
    case Kind::kArray:
      return cid == kKWClassIdArray;
  }
  return false;
}

// The ending is cut because pageForLanguage puts the language suffix before it: a sent "help.html"
// is kept as "help" and becomes "help_fr.html". Text after the ending survives, so "help.html?x=1"
// turns into "help?x=1".
std::string withoutFirstHtml(std::string text) {
  size_t at = text.find(".html");
  // The check is needed because erase throws when given npos; 5 is the length of ".html".
  if (at != std::string::npos) text.erase(at, 5);
  return text;
}

// "from_to" split at its last "_"; false for a key of another form.
bool levelRange(const std::string& key, int64_t& from, int64_t& to) {
  // "7_39" gives 7 and 39. "_5", "5_" and "5" are refused here, while "1_2_3" splits into "1_2"
  // and "3" and fails at the next check, where the number stops at the underscore.
  size_t split = key.rfind('_');
  if (split == std::string::npos || split == 0 || split + 1 == key.size()) return false;
  char* end = nullptr;
  std::string first = key.substr(0, split), second = key.substr(split + 1);
  from = std::strtoll(first.c_str(), &end, 10);
  // Both halves must be read to their end, so trailing characters make the key invalid. from may
  // already be written by then; the results count only when true is returned.
  if (*end != '\0') return false;
  to = std::strtoll(second.c_str(), &end, 10);
  return *end == '\0';
}

// The walk follows the map's own order, so ranges should not overlap if the answer is to be
// predictable. With the default gems map, level 45 falls into "40_49" and gives 2, while level 6
// lies between "3_5" and "7_39" and gives 0.
int32_t rewardForLevel(KWMap* ranges, int level) {
  if (ranges == nullptr) return 0;
  for (const auto& entry : *ranges) {
    int64_t from = 0, to = 0;
    // A key that is no range is skipped and the search goes on, so one odd entry does not hide the
    // others.
    if (entry.first.empty() || !levelRange(entry.first.str(), from, to)) continue;
    if (from <= level && level <= to) {
      // The first matching range ends the search even when its value is not a number; the reward
      // is then 0.
      return isNumber(entry.second->getCID()) ? ranges->getIntValueForKey(entry.first, 0) : 0;
    }
  }
  return 0;
}

// The group rule of the partner switches: the entry is on, the feature flag is on, the player
// has the minimum level and the configured group is the player's or everybody's (2).
bool onForPlayer(KWMap* entry, bool enabled, const char* flag, const char* groupField, const char* levelField,
                 bool payingUser, int level) {
  if (entry == nullptr || !enabled) return false;
  // A null flag means the entry has no separate feature switch, as with the simple ads, where
  // enabled alone decides.
  if (flag != nullptr && entry->getIntValueForKey(flag, 0) == 0) return false;
  // A missing minimum level counts as 100, so an entry without one stays off for players below
  // level 100.
  if (level < entry->getIntValueForKey(levelField, 100)) return false;
  // A missing group counts as 0, which admits only players who do not pay.
  int32_t group = entry->getIntValueForKey(groupField, 0);
  return group == 2 || group == (payingUser ? 1 : 0);
}

}  // namespace

// Stores one row's value: the reply's when it fits the row's kind, else the built-in one.
class TKGameConstantsReader {
 public:
  static void setLiteral(TKGameConstants& store, const Row& row, const char* literal) {
    TKGameConstants::Value& value = store.m_values[row.id];
    // Resetting the whole value first drops the former text and object, so a row without a literal
    // ends up with 0, an empty text and no object.
    value = TKGameConstants::Value();
    if (literal == nullptr) return;
    switch (row.kind) {
      case Kind::kInt:
      case Kind::kBool:
        value.number = static_cast<int32_t>(std::strtol(literal, nullptr, 10));
        break;
      case Kind::kFloat:
        value.real = std::strtof(literal, nullptr);
        break;
      case Kind::kText:
        value.text = literal;
        break;
      case Kind::kMap:
        // The parser's result is taken over with the reference it already carries. A value found
        // in the reply belongs to the reply and is retained instead.
        value.object = KWRef<KWObject>::adopt(KWJsonUtil::createKWMapFromString(literal));
        break;
      case Kind::kArray:
        value.object = KWRef<KWObject>::adopt(KWJsonUtil::createKWArrayFromString(literal));
        break;
    }
  }

  // Expects a source that is not null and a value whose class already passed fits. Numbers and
  // texts are read again through the source, which converts between the number classes; found
  // itself is used only for maps and arrays.
  static void setFromReply(TKGameConstants& store, const Row& row, KWMap* source, KWObject* found) {
    TKGameConstants::Value& value = store.m_values[row.id];
    value = TKGameConstants::Value();
    switch (row.kind) {
      case Kind::kInt:
      case Kind::kBool:
        value.number = source->getIntValueForKey(row.key, 0);
        break;
      case Kind::kFloat:
        value.real = source->getFloatValueForKey(row.key, 0);
        break;
      case Kind::kText:
        value.text = source->getStringValueForKey(row.key, "");
        break;
      case Kind::kMap:
      case Kind::kArray:
        // The store takes its own reference, so the map or array stays valid after the caller
        // releases the configuration.
        value.object = KWRef<KWObject>::retain(found);
        break;
    }
  }

  // Whether a number just read lies in its range; logs the one that does not.
  static bool inRange(const TKGameConstants& store, const Row& row) {
    const Range* range = rangeOf(row.id);
    if (range == nullptr) return true;
    const TKGameConstants::Value& value = store.m_values[row.id];
    // A float is compared after widening to double. A sent 0.001 is held as about 0.00100000005
    // and so still passes the lower limit of kLongPressInterval.
    const double number = row.kind == Kind::kFloat ? value.real : value.number;
    if (number >= range->least && number <= range->most) return true;
    KWLog::log("Game constant \"%s\" is %g, outside %g to %g; its default stands", row.key, number, range->least,
               range->most);
    return false;
  }

  // The order matters: kind check, keep rule, storing, range check, and only then the rules that
  // rework the stored value.
  static void read(TKGameConstants& store, const Row& row, KWMap* section) {
    // When the group map is missing, source is null and the key counts as absent.
    KWMap* source = row.group ? mapValue(section, row.group) : section;
    KWObject* found = source ? source->getValueForKey(row.key) : nullptr;
    if (found != nullptr && !fits(row.kind, found->getCID())) {
      KWLog::log("Game constant \"%s\" has a value of the wrong kind; its default stands", row.key);
      // From here on a value of the wrong kind is the same as an absent key, so a kKeepWhenAbsent
      // row keeps what it holds.
      found = nullptr;
    }
    // Leaves before anything is written: a reply without "level_gems_map" keeps the map of an
    // earlier reply.
    if (found == nullptr && row.rule == Rule::kKeepWhenAbsent) return;
    if (found != nullptr) {
      setFromReply(store, row, source, found);
      // The range is checked on the stored value, after its conversion to the row's type. A
      // "delta_post_interval" of 0 is stored first and then replaced by the default 10.
      if (!inRange(store, row)) setLiteral(store, row, row.fallback);
    } else {
      // A key missing from a later reply puts the constant back to its default, not to the value
      // sent before.
      setLiteral(store, row, row.fallback);
    }
    TKGameConstants::Value& value = store.m_values[row.id];
    if (row.rule == Rule::kStripHtml) value.text = withoutFirstHtml(value.text);
    if (row.rule == Rule::kPlayerBucket) {
      // The bucket comes back with a reference of its own before the assignment lets go of the
      // full map, so it outlives its parent. It is picked for the user known at this moment; a
      // change of user takes effect only when the row is read again.
      value.object = KWRef<KWObject>::adopt(
          TKGameConstants::getReleventMapFromArrayR(static_cast<KWMap*>(value.object.get())));
    }
  }
};

// The vector gets its full size up front because every access indexes it by constant without a
// bounds check.
TKGameConstants::TKGameConstants() : m_values(kConstantCount) {
  for (const Row& row : kRows) {
    TKGameConstantsReader::setLiteral(*this, row, row.initial ? row.initial : row.fallback);
    // The bucket rule has to be applied here too, since setLiteral stores all three buckets while
    // the getters promise only the player's.
    if (row.rule == Rule::kPlayerBucket) {
      m_values[row.id].object =
          KWRef<KWObject>::adopt(getReleventMapFromArrayR(static_cast<KWMap*>(m_values[row.id].object.get())));
    }
  }
}

namespace {
KWSharedSlot<TKGameConstants> sShared;
}  // namespace

TKGameConstants* TKGameConstants::sharedGameConstants() {
  // The lambda stands inside a member function, which gives it access to the private constructor.
  return sShared.get([] { return new TKGameConstants(); });
}

void TKGameConstants::purgeSharedInstance() { sShared.purge(); }

// Runs in three steps: the early rows, the hand-off of messages and offers to their managers, then
// the late rows. While the managers run, the early constants are already new and the late ones
// still hold their former values.
void TKGameConstants::populateCustomObj(KWMap* configuration) {
  if (configuration == nullptr) return;
  // This empty map takes the place of a missing custom or game section, so the rows of that
  // section go back to their defaults, except those that keep their value.
  KWRef<KWMap> none = KWMakeRef<KWMap>();
  KWMap* sections[3];
  for (int i = 0; i < 3; ++i) sections[i] = mapValue(configuration, kSectionKeys[i]);
  // A configuration without the global section leaves its constants as they were.
  auto readRows = [&](bool late) {
    for (const Row& row : kRows) {
      if (row.late != late) continue;
      KWMap* section = sections[static_cast<int>(row.section)];
      if (section == nullptr && row.section == Section::kGlobal) continue;
      TKGameConstantsReader::read(*this, row, section ? section : none.get());
    }
  };
  readRows(false);
  KWObject* messages = configuration->getValueForKey("game_messages");
  // A "game_messages" value that is not an array is passed over, and the message manager is not
  // called.
  if (messages != nullptr && messages->getCID() == kKWClassIdArray)
    TKUserMessageManager::sharedInstance()->loadMetaFromServerJson(static_cast<KWArray*>(messages));
  if (KWMap* offers = mapValue(configuration, "InAppOfferConfig"))
    TKInAppOffersManager::sharedInstance()->populate(offers);
  readRows(true);
}

// The map is lent and stays valid only as long as the store holds it; the next populateCustomObj
// may replace it. Null is a normal answer for rows without a default.
KWMap* TKGameConstants::map(Constant id) const {
  KWObject* object = m_values[id].object.get();
  return object && object->getCID() == kKWClassIdMap ? static_cast<KWMap*>(object) : nullptr;
}

KWArray* TKGameConstants::getCropsListStaticImagesTouch() const {
  KWObject* object = m_values[kStaticImagesCrops].object.get();
  return object && object->getCID() == kKWClassIdArray ? static_cast<KWArray*>(object) : nullptr;
}

// The built-in values give the point (15, 13).
engine::Point TKGameConstants::getHomeLocation() const {
  return engine::Point(static_cast<float>(number(kHomeLocationX)), static_cast<float>(number(kHomeLocationY)));
}

// ---- addresses and tips ----

std::string TKGameConstants::pageForLanguage(Constant id, const std::string& languageCode) const {
  std::string suffix = languageCode == "en" ? "" : "_" + languageCode;
  const std::string& base = m_values[id].text;
  if (base.empty()) return std::string(kErrorPageBase) + suffix + ".html";
  // A base such as "help_ar" yields "help_ar.html" for every language code, so the suffix is not
  // added twice.
  if (base.find("_ar") != std::string::npos) return base + ".html";
  return base + suffix + ".html";
}

std::string TKGameConstants::getHelpURL(const std::string& languageCode) const {
  return pageForLanguage(kHelpUrl, languageCode);
}

std::string TKGameConstants::getAboutUsURL(const std::string& languageCode) const {
  return pageForLanguage(kAboutUsUrl, languageCode);
}

namespace {

// Only a web page may open in the in-game web view, never a script or a local file.
bool isWebAddress(const std::string& address) {
  // Without a colon, find returns npos and the whole text is taken as the scheme. The return line
  // therefore looks for the colon again; otherwise a bare "http" would pass.
  std::string scheme = address.substr(0, address.find(':'));
  // The cast to unsigned char is required because tolower is undefined for negative values, which
  // a plain char may hold. Lowering the letters lets "HTTPS:" pass as well.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return address.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

std::string TKGameConstants::getLearnMoreURL() const {
  const std::string& page = m_values[kLearnMoreUrl].text;
  // Nothing sent is the normal case and is not logged; only a sent address that is refused leaves
  // a log line.
  if (page.empty()) return kCharityHomePage;
  if (!isWebAddress(page)) {
    KWLog::log("\n LOG: TKGameConstants:: learn_more_url is no web address; the partner's home page instead");
    return kCharityHomePage;
  }
  return page;
}

KWArray* TKGameConstants::getLoadingTips() const {
  KWMap* tips = map(kLoadingTips);
  if (tips == nullptr) return nullptr;
  // The loader's code is joined without an underscore, unlike in pageForLanguage, so it has to
  // bring its own to reach a key like "loading_ar". A language without a list gives null; there is
  // no fall back to "loading".
  std::string key = "loading" + VGGameLoader::sharedInstance()->getCurrentLanguageCode();
  KWObject* list = tips->getValueForKey(key);
  return list && list->getCID() == kKWClassIdArray ? static_cast<KWArray*>(list) : nullptr;
}

// ---- level rewards and buckets ----

int32_t TKGameConstants::getGemsValueForLevel(int level) const { return rewardForLevel(map(kLevelGemsMap), level); }

// With the built-in map, level 2 gives 100, level 6 gives 500 and the levels between them give 0.
int32_t TKGameConstants::getCoinsValueForLevel(int level) const {
  return rewardForLevel(map(kLevelCoinsMap), level);
}

KWMap* TKGameConstants::getReleventMapFromArrayR(KWMap* buckets) {
  SLCUser* user = VGLoadUtil::getSocialUser();
  // No user means key 0 and so bucket "0". A key of 7 gives 7 % 3 = 1 and bucket "1"; a negative
  // remainder names no bucket and ends in the empty map.
  int32_t key = user ? KWUtil::stringToInt(user->getUserKey()) : 0;
  KWMap* bucket = mapValue(buckets, std::to_string(key % 3).c_str());
  if (bucket == nullptr) return new KWMap();
  // Matches the new map of the other exit: either way the caller receives one reference it must
  // release or adopt.
  bucket->retain();
  return bucket;
}

// ---- partner-SDK switches ----

KWMap* TKGameConstants::sdkEntry(const char* name) const {
  KWMap* entry = mapValue(getMarketingSdksMap(), name);
  return entry && entry->count() > 0 ? entry : nullptr;
}

// Any number other than 0 switches the field on; a missing entry or field means off.
bool TKGameConstants::sdkSwitch(const char* name, const char* field) const {
  KWMap* entry = sdkEntry(name);
  return entry && entry->getIntValueForKey(field, 0) != 0;
}

bool TKGameConstants::getIsrevMobPopupEnable() const {
  // The popup needs the partner's main switch as well as its own. Group and level are not looked
  // at here, only in isPopupEnableForUser.
  return sdkSwitch("revMob", "enabled") && sdkSwitch("revMob", "popup_enabled");
}

bool TKGameConstants::getIsChartBoostPopupEnable() const {
  return sdkSwitch("chartBoost", "enabled") && sdkSwitch("chartBoost", "popup_enabled");
}

bool TKGameConstants::getIsnGagePopupEnable(bool payingUser, int level) const {
  return isPopupEnableForUser("ngage", payingUser, level);
}

bool TKGameConstants::getIsnGageButtonEnable(bool payingUser, int level) const {
  KWMap* entry = sdkEntry("ngage");
  // With "button_user_group" 1 and "button_min_level" 5, a paying player sees the button from
  // level 5 on and a player who does not pay never does. A missing entry is passed on as null and
  // gives false.
  return onForPlayer(entry, sdkSwitch("ngage", "enabled"), "button_enabled", "button_user_group", "button_min_level",
                     payingUser, level);
}

bool TKGameConstants::isPopupEnableForUser(const std::string& entry, bool payingUser, int level) const {
  KWMap* sdk = sdkEntry(entry.c_str());
  return onForPlayer(sdk, sdkSwitch(entry.c_str(), "enabled"), "popup_enabled", "popup_user_group", "popup_min_level",
                     payingUser, level);
}

bool TKGameConstants::getIsAmazonSimpleAdsEnable(bool payingUser, int level) const {
  // These settings sit one map deeper than those of the other partners, and the on switch is read
  // from that inner map, not from the "amazonAds" entry.
  KWMap* ads = mapValue(sdkEntry("amazonAds"), "amazon_simple_ads");
  if (ads == nullptr || ads->count() == 0) return false;
  return onForPlayer(ads, ads->getBoolValueForKey("enabled", false), nullptr, "user_group", "min_level", payingUser,
                     level);
}

// ---- daily popup limits ----

bool TKGameConstants::canShowPopUpToUser(const std::string& entry, const std::string& lastTimeKey,
                                         const std::string& countKey, const std::string& limitField, bool payingUser,
                                         int level) {
  KWMap* sdk = sdkEntry(entry.c_str());
  if (sdk == nullptr) return false;
  int32_t limit = sdk->getIntValueForKey(limitField, 0);
  if (!isPopupEnableForUser(entry, payingUser, level)) return false;
  // Leaves before the user defaults are touched, so unlimited showings are neither counted nor
  // dated. Any other negative limit is treated like 0 by the next line.
  if (limit == -1) return true;
  if (limit <= 0) return false;
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // The count belongs to the day of the last showing; on another day it starts again from 0. Since
  // the limit is at least 1 here, a reset is followed by a permitted showing.
  if (!TKUtil::isSameDay(defaults->getLongForKey(lastTimeKey, 0))) {
    defaults->setKeyValue(countKey, 0);
    defaults->persist();
  }
  int count = defaults->getIntForKey(countKey, 0);
  // With a limit of 2, the first two calls of a day raise the count to 1 and 2 and return true;
  // the third finds 2 >= 2 and returns false without writing.
  if (count >= limit) return false;
  // The showing is counted before the popup appears, so ask only when it is about to be shown; a
  // mere query would use up the day's allowance.
  defaults->setKeyValue(countKey, count + 1);
  defaults->setKeyValue(lastTimeKey, static_cast<long>(VGGameLoader::sharedInstance()->getServerTime()));
  defaults->persist();
  return true;
}

// Each partner has its own time and count keys, so showings of one do not use up the limit of the
// other. The limit field differs too: "ngage_popup_count" here, "popup_count" for the other.
bool TKGameConstants::canShowGagePopup(bool payingUser, int level) {
  return canShowPopUpToUser("ngage", "lastNgagePopupTime", "lastNgagePopupCount", "ngage_popup_count", payingUser,
                            level);
}

bool TKGameConstants::canShowChartBoostPopup(bool payingUser, int level) {
  return canShowPopUpToUser("chartBoost", "lastChartBoostPopupTime", "lastChartBoostPopupCount", "popup_count",
                            payingUser, level);
}
