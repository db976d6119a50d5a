// Reads the build configuration document into VGGameConfig: top-level keys, the partner
// sections, the language table and the push settings, then checks that the keys the servers
// need are present. Partner ids and secrets are kept in maps and never logged.
#include "VGGameConfig.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/VGUtil.h"

// Turns the build configuration text into plain fields, integration flags and small kept maps,
// which the getters then serve. The first sharedInstance call parses the text and hands each
// section to its own populate method; those methods reset their flag and map before reading, so a
// section that is missing, disabled or incomplete leaves its feature off. Validation runs last and
// only sets a flag. The charity items stand apart: they come from the loaded catalogue and are
// filled by a separate call.
VGGameConfig* VGGameConfig::instance_ = nullptr;

namespace {

// Shared by readPartner and the Fiksu reader, which both take the "analytics" section.
const char kAnalyticsNullLine[] = "\n LOG: VGGameConfig:: analytics Map is Null";

// Class ids of the boxed values that a number or flag may be read from (bool to long long).
bool holdsNumber(KWMap* map, const char* key) {
  // A missing map, a missing key and a value of another class, such as the text "1", all count as
  // no number.
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  if (!value) return false;
  int cid = value->getCID();
  return cid >= kKWClassIdBool && cid <= kKWClassIdLongLong;
}

// Accepts a null map, which is why the getters can read a partner's map without asking first
// whether the partner is on.
std::string readString(KWMap* map, const char* key) {
  return map ? map->getStringValueForKey(key, "") : std::string();
}

// A flag written as text in the document reads as false, since holdsNumber turns it down.
bool readBool(KWMap* map, const char* key) {
  return holdsNumber(map, key) && map->getBoolValueForKey(key, false);
}

// With "game_id" given as the text "12" the result is the fallback -1, not 12.
int readInt(KWMap* map, const char* key, int fallback) {
  return holdsNumber(map, key) ? map->getIntValueForKey(key, fallback) : fallback;
}

// A section counts only when it is a JSON object.
KWMap* section(KWMap* map, const char* key) {
  // The result is lent by the parent map and must not be released. A null parent gives null, so
  // calls can be nested.
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

// Treats a null map and an empty one alike, so callers can pass on what section returned.
bool hasEntries(KWMap* map) { return map && map->count() > 0; }

void putString(KWMap* map, const char* key, const std::string& text) {
  // The temporary reference ends with this statement; the boxed text lives on through the map.
  map->setKeyValue(key, KWMakeRef<KWString>(text).get());
}

}  // namespace

// One partner that the common reader handles: its section in "analytics", the strings it
// reads in order with which of them are required, its flag and kept map, and its log line.
struct VGGameConfig::PartnerRow {
  const char* section;
  // Unused places are null and must come last, because the reader stops at the first null.
  const char* strings[3];
  // Runs parallel to strings; the value beside an unused place is not looked at.
  bool required[3];
  // Member pointers let one reader set the flag and map of whichever partner the row describes.
  bool VGGameConfig::*flag;
  KWMap* VGGameConfig::*map;
  const char* failureLine;
};

namespace {
// These values index the table in partnerRow, so a new partner must go into the same position in
// both.
enum PartnerIndex { kMat, kNGage, kRevMob, kTapJoy, kFlurry, kApsalar, kGrowMobile, kChartBoost };
}

// Takes over the caller's reference without adding one: pass a newly made map or null, not a lent
// one.
void VGGameConfig::setMap(KWMap*& field, KWMap* value) {
  if (field) field->release();
  field = value;
}

VGGameConfig* VGGameConfig::sharedInstance() {
  // instance_ is still null while the constructor runs, so code reached from populate must not
  // call sharedInstance, or it would start a second construction.
  if (!instance_) instance_ = new VGGameConfig();
  return instance_;
}

// The pointer is cleared before the release, so code run by the destructor cannot pick up the
// dying object. A later sharedInstance call parses the configuration again.
void VGGameConfig::purgeSharedInstance() {
  VGGameConfig* instance = instance_;
  instance_ = nullptr;
  if (instance) instance->release();
}

VGGameConfig::VGGameConfig() {
  // The adopted reference frees the parsed document at the end of the constructor. What is needed
  // later has to be copied out or held by a kept map, as the TapJoy events are.
  KWRef<KWMap> document = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(KWUtil::getGameConfigurations()));
  populate(document.get());
}

VGGameConfig::~VGGameConfig() {
  // Lists the owned maps. A new map field must be added here, or its reference is not given back.
  KWMap** maps[] = {&matConfig,        &nGageConfig,       &revMobConfig,      &amazonConfig,
                    &tapJoyConfig,     &flurryConfig,      &tesseraConfig,     &apsalarConfig,
                    &facebookConfig,   &growMobileConfig,  &chartBoostConfig,  &supportedLanguages,
                    &notificationsConfigs, &gPlusConfig,   &charityItems};
  for (KWMap** map : maps) setMap(*map, nullptr);
}

void VGGameConfig::populate(KWMap* document) {
  // With a null or empty document the fields are left untouched, yet the validation below still
  // runs.
  if (hasEntries(document)) {
    // -1 stands for a missing id and makes the validation fail.
    gameId = readInt(document, "game_id", -1);
    adsKey = readString(document, "ads_key");
    appKey = readString(document, "app_key");
    gameName = readString(document, "game_name");
    gameCode = readString(document, "game_code");
    liveBuild = readBool(document, "is_live_build");
    debugBuild = readBool(document, "is_debug_build");
    gameServerURL = readString(document, "game_server_url");
    gameReskinCode = readString(document, "game_reskin_code");
    socialServerURL = readString(document, "social_server_url");
    publisherBuild = readBool(document, "is_publisher_build");
    gameLogServerURL = readString(document, "game_log_server_url");
    inAppLogServerURL = readString(document, "in_app_log_server_url");
    requestSalt = readString(document, "request_salt");
    socialServerKey = readString(document, "social_server_key");

    // The section pointers are lent by the document. They are null when the key is missing or
    // holds no object, and the populate methods accept that.
    KWMap* tessera = section(document, "tessera");
    KWMap* gPlus = section(document, "gPlus");
    KWMap* facebook = section(document, "facebook");
    // Nine readers share this section. Without it each of them logs the same line and leaves its
    // partner off.
    KWMap* analytics = section(document, "analytics");
    KWMap* amazon = section(document, "amazon_settings");
    KWMap* notifications = section(document, "notifications");
    KWMap* languages = section(document, "supported_languages");

    populateMatConfigs(analytics);
    populateAmazonConfigs(amazon);
    populateNGageConfigs(analytics);
    populateRevMobConfigs(analytics);
    populateTesseraConfigs(tessera);
    populateGPlusConfigs(gPlus);
    populateTapJoyConfigs(analytics);
    populateFlurryConfigs(analytics);
    populateFiksuConfigs(analytics);
    populateApsalarConfigs(analytics);
    populateFacebookConfigs(facebook);
    populateGrowMobileConfigs(analytics);
    populateChartBoostConfigs(analytics);
    populateSupportedLanguages(languages);
    populateNotificationsConfigs(notifications);
  }
  // Outside the condition, so that an empty document is reported as well.
  validateConfiguration();
}

void VGGameConfig::validateConfiguration() {
  // The ads key, game name, reskin code and social server key may be missing without failing the
  // check. An invalid configuration stays readable; callers have to ask isConfigurationValid.
  configurationValid = gameId != -1 && !appKey.empty() && !gameServerURL.empty() &&
                       !socialServerURL.empty() && !gameCode.empty() && !gameLogServerURL.empty() &&
                       !inAppLogServerURL.empty() && !requestSalt.empty();
  if (!configurationValid) KWLog::log("\n LOG: VGGameConfig:: missing key entries for applicationConfig");
}

bool VGGameConfig::isConfigurationValid() const { return configurationValid; }

// ---- language table ----

void VGGameConfig::populateSupportedLanguages(KWMap* languages) {
  // The defaults for a document without usable languages: one language, English, and no table.
  multiLingualBuild = false;
  forcedGameLanguageCode = "en";
  setMap(supportedLanguages, nullptr);

  // getAllKeysN hands over a reference, which adopt takes without adding another. Without
  // languages the array is null and the loop below does not run.
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(languages ? languages->getAllKeysN() : nullptr);
  // Made as soon as there are keys, before one is accepted; if none passes, the map is dropped
  // again further down.
  if (keys && keys->count() > 0) supportedLanguages = new KWMap();
  for (int i = 0; keys && i < keys->count(); ++i) {
    std::string key = keys->getStringValueAtIndex(i, "");
    KWMap* entry = section(languages, key.c_str());
    // A language that is not available is passed over in silence, unlike one with missing entries,
    // which is logged.
    if (!entry || !readBool(entry, "available")) continue;
    std::string name = readString(entry, "name");
    // The order is optional: a missing one is kept as -1 and does not reject the language.
    int langOrder = readInt(entry, "langOrder", -1);
    std::string langCode = readString(entry, "langCode");
    std::string localName = readString(entry, "game_name");
    std::string flagImage = readString(entry, "flagImage");
    if (name.empty() || langCode.empty() || flagImage.empty()) {
      KWLog::log("\n LOG: VGGameConfig:: missing entries for langCode: %s", key.c_str());
      continue;
    }
    // Keeps a map of its own with the checked entries, so the table does not hold on to the
    // document's entry.
    KWRef<KWMap> kept = KWMakeRef<KWMap>();
    putString(kept.get(), "name", name);
    kept->setKeyValue("langOrder", KWMakeRef<KWInt>(langOrder).get());
    putString(kept.get(), "langCode", langCode);
    putString(kept.get(), "flagImage", flagImage);
    // Stored only when present, so getLocalizedGameName can fall back to the general game name.
    if (!localName.empty()) putString(kept.get(), "game_name", localName);
    supportedLanguages->setKeyValue(key, kept.get());
  }

  // The number of accepted languages decides the mode: none falls back to "en", one forces that
  // language, two or more make the build multilingual. In the last case the forced code stays
  // "en".
  int accepted = supportedLanguages ? supportedLanguages->count() : 0;
  if (accepted == 0) {
    forcedGameLanguageCode = "en";
    setMap(supportedLanguages, nullptr);
  } else if (accepted == 1) {
    KWRef<KWArray> only = KWRef<KWArray>::adopt(supportedLanguages->getAllKeysN());
    // The table's keys are numeric language codes written as text: a single key "3" becomes the
    // number 3, which VGUtil turns into the language string.
    int code = KWUtil::stringToInt(only->getStringValueAtIndex(0, ""));
    forcedGameLanguageCode = VGUtil::getLanguageStringFromCode(code);
  } else {
    multiLingualBuild = true;
  }
}

std::string VGGameConfig::getLocalizedGameName(const std::string& languageText) {
  int code = VGUtil::getLanguageCodeFromString(languageText);
  // Goes from language text to code to the code as text, because that is how the table is keyed. A
  // null table or a language that was not accepted leads to the general name.
  KWMap* entry = section(supportedLanguages, KWUtil::intToString(code).c_str());
  if (!entry) return gameName;
  std::string local = entry->getStringValueForKey("game_name", gameName);
  // Covers an entry whose name is present but empty; the fallback in the line above covers a
  // missing one.
  return local.empty() ? gameName : local;
}

// ---- push notifications ----

void VGGameConfig::populateNotificationsConfigs(KWMap* notifications) {
  notificationSupported = false;
  setMap(notificationsConfigs, nullptr);
  // Switched-off notifications are a normal case and not logged; being enabled without a key is
  // logged below.
  if (!hasEntries(notifications) || !readBool(notifications, "enabled")) return;
  std::string key = readString(notifications, "gcm_key");
  if (key.empty()) {
    KWLog::log("\n LOG: VGGameConfig:: missing key entries for notificationsConfigs");
    return;
  }
  // Set together with the map, so a supported build has a key that is not empty.
  notificationSupported = true;
  notificationsConfigs = new KWMap();
  putString(notificationsConfigs, "gcm_key", key);
}

// ---- charity items ----

void VGGameConfig::populateCharityItems() {
  // Replaces the old map first, so each early return below leaves an empty map and not null or
  // items of an earlier catalogue. populate does not call this method: it needs store 2 to be in
  // the access map, so the catalogue must be read before.
  setMap(charityItems, new KWMap());
  // A store's key is its bare id, so "2" finds store 2. The cast gives null if another kind of
  // object is filed there.
  VGStore* store = dynamic_cast<VGStore*>(VGObject::getObjectForKey("2"));
  KWMapI* categories = store ? store->getCategories() : nullptr;
  KWRef<KWArray> list = KWRef<KWArray>::adopt(categories ? categories->getAllValuesN() : nullptr);
  // A store that is not loaded ends here without a log line.
  if (!list) return;
  // Index 10 is read below, so at least eleven categories are needed; ten would end at index 9.
  if (list->count() <= 10) {
    // A catalogue from before the charity packs, or a broken one: no charity items, never a crash.
    KWLog::log("\n LOG: store 2 has %d categories; the charity packs are the eleventh", list->count());
    return;
  }
  // The eleventh category in ascending id holds the items that can be donated.
  VGCategory* category = dynamic_cast<VGCategory*>(list->getValueAtIndex(10));
  // A value that is no VGCategory, or a category without items, leads to a null list and so to an
  // empty charity map.
  KWMapI* items = category ? category->getItems() : nullptr;
  KWRef<KWArray> itemList = KWRef<KWArray>::adopt(items ? items->getAllValuesN() : nullptr);
  // Keys are running positions, not item ids: three items are filed under "0", "1" and "2".
  for (int i = 0; itemList && i < itemList->count(); ++i)
    charityItems->setKeyValue(KWUtil::intToString(i), itemList->getValueAtIndex(i));
}

// Lent. The next populateCharityItems call releases this map, so fetch it again after that.
KWMap* VGGameConfig::getCharityItems() const { return charityItems; }

// ---- partner sections ----

const VGGameConfig::PartnerRow& VGGameConfig::partnerRow(int index) {
  // Rows follow the order of PartnerIndex, and the index is not checked. The "app_id" of "mat" is
  // the one named string that is not required.
  static const PartnerRow rows[] = {
      {"mat", {"app_id", "advertisor_id", "conversion_key"}, {false, true, true},
       &VGGameConfig::matIntegrated, &VGGameConfig::matConfig,
       "\n LOG: VGGameConfig:: missing key entries for matConfig"},
      {"n_gage", {"app_key", nullptr, nullptr}, {true, false, false},
       &VGGameConfig::nGageIntegrated, &VGGameConfig::nGageConfig,
       "\n LOG: VGGameConfig:: missing key entries for nGageConfig"},
      {"revmob", {"app_id", nullptr, nullptr}, {true, false, false},
       &VGGameConfig::revMobIntegrated, &VGGameConfig::revMobConfig,
       "\n LOG: VGGameConfig:: missing key entries for revMobConfig"},
      {"tap_joy", {"app_id", "app_secret", nullptr}, {true, true, false},
       &VGGameConfig::tapJoyIntegrated, &VGGameConfig::tapJoyConfig,
       "\n LOG: VGGameConfig:: missing key entries for tapJoyConfig"},
      {"flurry", {"app_key", nullptr, nullptr}, {true, false, false},
       &VGGameConfig::flurryIntegrated, &VGGameConfig::flurryConfig,
       "\n LOG: VGGameConfig:: missing key entries for flurryConfig"},
      {"apsalar", {"account_key", "account_name", nullptr}, {true, true, false},
       &VGGameConfig::apsalarIntegrated, &VGGameConfig::apsalarConfig,
       "\n LOG: VGGameConfig:: missing key entries for apsalarConfig"},
      {"growmobile", {"app_key", "app_secret", nullptr}, {true, true, false},
       &VGGameConfig::growMobileIntegrated, &VGGameConfig::growMobileConfig,
       "\n LOG: VGGameConfig:: missing key entries for growMobileConfig"},
      {"chart_boost", {"app_id", "app_secret", nullptr}, {true, true, false},
       &VGGameConfig::chartBoostIntegrated, &VGGameConfig::chartBoostConfig,
       "\n LOG: VGGameConfig:: missing key entries for chartBoostConfig"},
  };
  return rows[index];
}

// The common reader: the flag turns on only when the section is enabled and every required
// string is present; the kept map then holds every string read, optional ones included.
void VGGameConfig::readPartner(KWMap* analytics, const PartnerRow& row) {
  // Flag and map are cleared before the first return, so a failed second read cannot leave the
  // partner on with old ids.
  this->*row.flag = false;
  setMap(this->*row.map, nullptr);
  if (!analytics) {
    KWLog::log("%s", kAnalyticsNullLine);
    return;
  }
  KWMap* partner = section(analytics, row.section);
  // A missing or disabled partner is normal and not logged.
  if (!hasEntries(partner) || !readBool(partner, "enabled")) return;

  std::string values[3];
  bool complete = true;
  // Runs through the strings even after one is found missing; the verdict is taken after the loop.
  for (int i = 0; i < 3 && row.strings[i]; ++i) {
    values[i] = readString(partner, row.strings[i]);
    // For "mat" an empty "app_id" passes, but an empty "conversion_key" makes the section
    // incomplete.
    if (row.required[i] && values[i].empty()) complete = false;
  }
  if (!complete) {
    KWLog::log("%s", row.failureLine);
    return;
  }
  KWMap* kept = new KWMap();
  // An optional string that was missing is stored as empty text under its key.
  for (int i = 0; i < 3 && row.strings[i]; ++i) putString(kept, row.strings[i], values[i]);
  // Reached only with a complete section, so flag and map change together: when the flag is on,
  // the map exists.
  this->*row.map = kept;
  this->*row.flag = true;
}

void VGGameConfig::populateMatConfigs(KWMap* analytics) { readPartner(analytics, partnerRow(kMat)); }
void VGGameConfig::populateNGageConfigs(KWMap* analytics) { readPartner(analytics, partnerRow(kNGage)); }
void VGGameConfig::populateRevMobConfigs(KWMap* analytics) { readPartner(analytics, partnerRow(kRevMob)); }
void VGGameConfig::populateFlurryConfigs(KWMap* analytics) { readPartner(analytics, partnerRow(kFlurry)); }
void VGGameConfig::populateApsalarConfigs(KWMap* analytics) { readPartner(analytics, partnerRow(kApsalar)); }
void VGGameConfig::populateGrowMobileConfigs(KWMap* analytics) {
  readPartner(analytics, partnerRow(kGrowMobile));
}
void VGGameConfig::populateChartBoostConfigs(KWMap* analytics) {
  readPartner(analytics, partnerRow(kChartBoost));
}

void VGGameConfig::populateTapJoyConfigs(KWMap* analytics) {
  // Must run first, because it makes the map to which the events are added.
  readPartner(analytics, partnerRow(kTapJoy));
  // From here on tapJoyConfig is not null, since readPartner sets the flag and the map together.
  if (!tapJoyIntegrated) return;
  // The events object is shared with the parsed document, not copied.
  KWMap* events = section(section(analytics, "tap_joy"), "events");
  // The events are optional: without them TapJoy stays on and getTapJoyEventValueForKey returns
  // empty text.
  if (hasEntries(events)) tapJoyConfig->setKeyValue("events", events);
}

// Sets a flag and keeps no map, as no strings are read for this partner. Unlike readPartner it
// logs a missing and a disabled section too.
void VGGameConfig::populateFiksuConfigs(KWMap* analytics) {
  fiksuIntegrated = false;
  if (!analytics) {
    KWLog::log("%s", kAnalyticsNullLine);
    return;
  }
  KWMap* fiksu = section(analytics, "fiksu");
  if (!hasEntries(fiksu)) {
    KWLog::log("\n LOG: FIKSU MAP not found!");
    return;
  }
  if (!readBool(fiksu, "enabled")) {
    KWLog::log("\n LOG: VGGameConfig:: FIKSU not enabled in CONFIG!");
    return;
  }
  fiksuIntegrated = true;
}

// The partner services SDK and Google+ are on whenever enabled; their one string may be empty.
static KWMap* enabledSingleString(KWMap* section, const char* key) {
  // Null tells the caller that the service is off.
  if (!hasEntries(section) || !readBool(section, "enabled")) return nullptr;
  // The new map's reference passes to the caller, which hands it on to setMap.
  KWMap* kept = new KWMap();
  putString(kept, key, readString(section, key));
  return kept;
}

void VGGameConfig::populateTesseraConfigs(KWMap* tessera) {
  setMap(tesseraConfig, enabledSingleString(tessera, "app_id"));
  // The flag follows from the map, so it must be set after setMap: enabled with an empty "app_id"
  // is still on.
  tesseraIntegrated = tesseraConfig != nullptr;
}

void VGGameConfig::populateGPlusConfigs(KWMap* gPlus) {
  setMap(gPlusConfig, enabledSingleString(gPlus, "gPlusURL"));
  // On even when the URL is missing; getGooglePlusURL then returns empty text.
  googlePlusIntegrated = gPlusConfig != nullptr;
}

void VGGameConfig::populateFacebookConfigs(KWMap* facebook) {
  faceBookIntegrated = false;
  setMap(facebookConfig, nullptr);
  if (!hasEntries(facebook) || !readBool(facebook, "enabled")) return;
  std::string appId = readString(facebook, "app_id");
  std::string fanPage = readString(facebook, "fan_page_link_id");
  // Only the app id is required. A missing fan page id is kept as empty text and does not turn
  // Facebook off.
  if (appId.empty()) {
    KWLog::log("\n LOG: VGGameConfig:: missing key entries for facebookConfig");
    return;
  }
  facebookConfig = new KWMap();
  putString(facebookConfig, "app_id", appId);
  putString(facebookConfig, "fan_page_link_id", fanPage);
  faceBookIntegrated = true;
}

void VGGameConfig::populateAmazonConfigs(KWMap* amazon) {
  // The build flag, the store URL and the four game circle values are judged separately: an Amazon
  // build stays one even when both other parts are missing.
  amazonBuild = false;
  setMap(amazonConfig, nullptr);
  if (!hasEntries(amazon)) return;
  amazonBuild = readBool(amazon, "is_amazon_build");
  // The strings are not read for other builds, so amazonConfig stays null and the Amazon getters
  // return empty text.
  if (!amazonBuild) return;

  std::string storeUrl = readString(amazon, "app_store_url");
  const char* circleKeys[] = {"game_circle_id", "game_circle_api", "console_app_key", "console_version_id"};
  std::string circle[4];
  // The four circle values count as one group: with three of them present, none is kept.
  bool circleComplete = true;
  for (int i = 0; i < 4; ++i) {
    circle[i] = readString(amazon, circleKeys[i]);
    if (circle[i].empty()) circleComplete = false;
  }

  // A missing URL is logged but does not end the method, because the circle values may still be
  // complete.
  if (!storeUrl.empty()) {
    amazonConfig = new KWMap();
    putString(amazonConfig, "app_store_url", storeUrl);
  } else {
    KWLog::log("\n LOG: VGGameConfig:: missing amazon app store url for amazonConfig");
  }
  if (!circleComplete) {
    KWLog::log("\n LOG: VGGameConfig:: missing key entries for amazonConfig");
    return;
  }
  // The map exists already when there was a store URL; otherwise the circle values need one of
  // their own.
  if (!amazonConfig) amazonConfig = new KWMap();
  for (int i = 0; i < 4; ++i) putString(amazonConfig, circleKeys[i], circle[i]);
}

// ---- getters ----

int VGGameConfig::getGameId() const { return gameId; }
std::string VGGameConfig::getAppKey() const { return appKey; }
std::string VGGameConfig::getAdsKey() const { return adsKey; }
std::string VGGameConfig::getGameName() const { return gameName; }
std::string VGGameConfig::getGameCode() const { return gameCode; }
std::string VGGameConfig::getGameServerURL() const { return gameServerURL; }
std::string VGGameConfig::getGameReskinCode() const { return gameReskinCode; }
std::string VGGameConfig::getSocialServerURL() const { return socialServerURL; }
std::string VGGameConfig::getGameLogServerURL() const { return gameLogServerURL; }
std::string VGGameConfig::getInAppLogServerURL() const { return inAppLogServerURL; }
std::string VGGameConfig::getForcedGameLanguageCode() const { return forcedGameLanguageCode; }
// Returns a reference into this object, so copy the text if it must outlive purgeSharedInstance.
const std::string& VGGameConfig::getRequestSalt() const { return requestSalt; }
const std::string& VGGameConfig::getSocialServerKey() const { return socialServerKey; }

bool VGGameConfig::isLiveBuild() const { return liveBuild; }
bool VGGameConfig::isDebugBuild() const { return debugBuild; }
bool VGGameConfig::isPublisherBuild() const { return publisherBuild; }
bool VGGameConfig::isMultiLingualBuild() const { return multiLingualBuild; }
bool VGGameConfig::isNotificationSupported() const { return notificationSupported; }
bool VGGameConfig::isAmazonBuild() const { return amazonBuild; }
// Ads have no flag of their own; a non-empty "ads_key" turns them on.
bool VGGameConfig::shouldShowAds() const { return !adsKey.empty(); }
// Empty when notifications are off, because the map is null then.
std::string VGGameConfig::getGCMKey() const { return readString(notificationsConfigs, "gcm_key"); }
// Lent, and null when no language was accepted, so test it before use.
KWMap* VGGameConfig::getSupportedLanguages() const { return supportedLanguages; }

bool VGGameConfig::isMatIntegrated() const { return matIntegrated; }
// May be empty even when isMatIntegrated is true, since this string is optional.
std::string VGGameConfig::getMatAppId() const { return readString(matConfig, "app_id"); }
std::string VGGameConfig::getMatAdvertisorId() const { return readString(matConfig, "advertisor_id"); }
std::string VGGameConfig::getMatConversionKey() const { return readString(matConfig, "conversion_key"); }
bool VGGameConfig::isNGageIntegrated() const { return nGageIntegrated; }
std::string VGGameConfig::getNGageAppKey() const { return readString(nGageConfig, "app_key"); }
bool VGGameConfig::isRevMobIntegrated() const { return revMobIntegrated; }
// The value comes from "app_id", the name under which the partner table reads and stores it.
std::string VGGameConfig::getRevMobAppKey() const { return readString(revMobConfig, "app_id"); }
bool VGGameConfig::isTapJoyIntegrated() const { return tapJoyIntegrated; }
std::string VGGameConfig::getTapJoyAppId() const { return readString(tapJoyConfig, "app_id"); }
std::string VGGameConfig::getTapJoyAppSecret() const { return readString(tapJoyConfig, "app_secret"); }
std::string VGGameConfig::getTapJoyEventValueForKey(const std::string& key) {
  // A null config, missing events and an unknown key all end in empty text, as section and
  // readString pass null through.
  return readString(section(tapJoyConfig, "events"), key.c_str());
}
bool VGGameConfig::isFlurryIntegrated() const { return flurryIntegrated; }
std::string VGGameConfig::getFlurryAppKey() const { return readString(flurryConfig, "app_key"); }
bool VGGameConfig::isFiksuIntegrated() const { return fiksuIntegrated; }
bool VGGameConfig::isApsalarIntegrated() const { return apsalarIntegrated; }
std::string VGGameConfig::getApsalarAccountKey() const { return readString(apsalarConfig, "account_key"); }
std::string VGGameConfig::getApsalarAccountName() const { return readString(apsalarConfig, "account_name"); }
bool VGGameConfig::isGrowMobileIntegrated() const { return growMobileIntegrated; }
std::string VGGameConfig::getGrowMobileAppKey() const { return readString(growMobileConfig, "app_key"); }
std::string VGGameConfig::getGrowMobileAppSecret() const { return readString(growMobileConfig, "app_secret"); }
bool VGGameConfig::isChartBoostIntegrated() const { return chartBoostIntegrated; }
std::string VGGameConfig::getChartBoostAppId() const { return readString(chartBoostConfig, "app_id"); }
std::string VGGameConfig::getChartBoostAppSecret() const { return readString(chartBoostConfig, "app_secret"); }
bool VGGameConfig::isTesseraIntegrated() const { return tesseraIntegrated; }
// Empty text does not mean the service is off; ask isTesseraIntegrated for that.
std::string VGGameConfig::getTesseraAppId() const { return readString(tesseraConfig, "app_id"); }
bool VGGameConfig::isGooglePlusIntegrated() const { return googlePlusIntegrated; }
std::string VGGameConfig::getGooglePlusURL() const { return readString(gPlusConfig, "gPlusURL"); }
bool VGGameConfig::isFaceBookIntegrated() const { return faceBookIntegrated; }
std::string VGGameConfig::getFacebookAppId() const { return readString(facebookConfig, "app_id"); }
std::string VGGameConfig::getFacebookFanpageLinkId() const { return readString(facebookConfig, "fan_page_link_id"); }
std::string VGGameConfig::getAmazonAppStoreUrl() const { return readString(amazonConfig, "app_store_url"); }
// The four game circle getters are filled together or all empty, independently of the store URL.
std::string VGGameConfig::getAmazonGameCircleId() const { return readString(amazonConfig, "game_circle_id"); }
std::string VGGameConfig::getAmazonGameCircleApi() const { return readString(amazonConfig, "game_circle_api"); }
std::string VGGameConfig::getAmazonConsoleAppKey() const { return readString(amazonConfig, "console_app_key"); }
std::string VGGameConfig::getAmazonConsoleVersionId() const { return readString(amazonConfig, "console_version_id"); }
