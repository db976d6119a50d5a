// TKGameConstants: the game's tunable values, switches, addresses and small tables that arrive
// with the server configuration reply, with built-in defaults until then. Every constant is one
// row of a table (section, key, kind, default) that the filling walks; the store also hands two
// sections of the reply to their owners and derives level rewards, the player's bucket of the
// tool weights, partner-SDK switches for a player's group and level and the daily popup limits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Types.h"

class KWArray;
class KWMap;

class TKGameConstants : public KWObject {
 public:
  // The constants, in the order the filling reads them.
  enum Constant {
    kCharityScreenFontSize,
    kRestartTime,
    kNewsPaperRefreshTime,
    kSocialFollowLimit,
    kDeltaPostInterval,
    kMysteryPopupCost,
    kDeltaFileWriteInterval,
    kPostIntervalOnClose,
    kForcePost,
    kTGDynamiteKey,
    kTGAxeKey,
    kTGDivisorFactor,
    kTGUpperLimit,
    kTGZRange,
    kTGSubCount,
    kFacebookIconsUrl,
    kSocialLevelInterval,
    kSocialMsgSentInterval,
    kSocialMsgFetchInterval,
    kSocialMsgDeleteCount,
    kSocialMsgExpireDays,
    kHelpUrl,
    kLearnMoreUrl,
    kAboutUsUrl,
    kLoadingTips,
    kVideoSkipTime,
    kSpecialOffers,
    kSpecialItemSale,
    kMarketingSdks,
    kInventoryLimit,
    kStaticImagesCrops,
    kLimitAchievementStageOne,
    kLimitAchievementStageTwo,
    kAppStoreUrl,
    kLongPressInterval,
    kTGCategoryProbability,
    kNpc,
    kTGUpgradeProbability,
    kTGExpansionProbability,
    kGemsToCoinsConversion,
    kVoucherToGemsConversion,
    kTGLevelMultiplier,
    kHomeLocationX,
    kHomeLocationY,
    kFeedbackEmail,
    kLevelCoinsMap,
    kLevelGemsMap,
    kForceRestartTime,
    kMysteryBoxConfig,
    kCountry,
    kSessionId,
    kAnalyticsMode,
    kCurrencyAnalyticsMode,
    kCharityWaterEnable,
    kCharityWaterTimes,
    kSkipTutorialEnable,
    kNoticeBoard,
    kStoreChecksum,
    kVideoTicketUnlockLevel,
    kConstantCount
  };

  // The one store, made with the built-in values on first use.
  static TKGameConstants* sharedGameConstants();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // Fills the store from the whole configuration reply; a null map changes nothing.
  void populateCustomObj(KWMap* configuration);

  // ---- "CustomConfig" ----
  int32_t getCharityScreenFontSize() const { return number(kCharityScreenFontSize); }
  int32_t getRestartTime() const { return number(kRestartTime); }
  int32_t getNewsPaperRefreshTime() const { return number(kNewsPaperRefreshTime); }
  int32_t getSocialFollowLimit() const { return number(kSocialFollowLimit); }
  int32_t getDeltaPostInterval() const { return number(kDeltaPostInterval); }
  int32_t getMysteryPopupCost() const { return number(kMysteryPopupCost); }
  int32_t getDeltaFileWriteInterval() const { return number(kDeltaFileWriteInterval); }
  int32_t getPostIntervalOnClose() const { return number(kPostIntervalOnClose); }
  // Only the value 1 turns the post of a leftover local game-state file on.
  bool getIsForcePostEnabled() const { return number(kForcePost) == 1; }
  std::string getTGDynamiteKey() const { return text(kTGDynamiteKey); }
  std::string getTGAxeKey() const { return text(kTGAxeKey); }
  int32_t getTGDivisorFactor() const { return number(kTGDivisorFactor); }
  int32_t getTGUpperLimit() const { return number(kTGUpperLimit); }
  int32_t getTGZRange() const { return number(kTGZRange); }
  int32_t getTGSubCount() const { return number(kTGSubCount); }
  std::string getFacebookIconsUrl() const { return text(kFacebookIconsUrl); }
  int32_t getSocialLevelInterval() const { return number(kSocialLevelInterval); }
  int32_t getSocialMsgSentInterval() const { return number(kSocialMsgSentInterval); }
  int32_t getSocialMsgFetchInterval() const { return number(kSocialMsgFetchInterval); }
  int32_t getSocialMsgDeleteCount() const { return number(kSocialMsgDeleteCount); }
  int32_t getSocialMsgExpireDays() const { return number(kSocialMsgExpireDays); }
  int32_t getVideoSkipTime() const { return number(kVideoSkipTime); }
  KWMap* getSpecialOfferMap() const { return map(kSpecialOffers); }
  KWMap* getSpecialItemSaleMap() const { return map(kSpecialItemSale); }
  KWMap* getMarketingSdksMap() const { return map(kMarketingSdks); }
  int32_t getInventoryLimit() const { return number(kInventoryLimit); }
  KWArray* getCropsListStaticImagesTouch() const;
  int32_t getLimitAchievementCompleteStageOne() const { return number(kLimitAchievementStageOne); }
  int32_t getLimitAchievementCompleteStageTwo() const { return number(kLimitAchievementStageTwo); }
  std::string getAppStoreUrl() const { return text(kAppStoreUrl); }
  float getLongPressInterval() const { return real(kLongPressInterval); }
  KWMap* getTGProbabilityMap() const { return map(kTGCategoryProbability); }
  KWMap* getNpcMap() const { return map(kNpc); }
  // The player's bucket only.
  KWMap* getTGUpgradeProbabilityMap() const { return map(kTGUpgradeProbability); }
  KWMap* getTGExpansionProbabilityMap() const { return map(kTGExpansionProbability); }
  int32_t getGemsToCoinsConversion() const { return number(kGemsToCoinsConversion); }
  int32_t getVoucherToGemsConversion() const { return number(kVoucherToGemsConversion); }
  int32_t getTGLevelMultiplier() const { return number(kTGLevelMultiplier); }
  // The grid cell of "home_location_x" and "home_location_y".
  engine::Point getHomeLocation() const;
  std::string getFeedBackEmailAddress() const { return text(kFeedbackEmail); }
  int32_t getForceRestartTime() const { return number(kForceRestartTime); }
  bool isCharityWaterEnabled() const { return number(kCharityWaterEnable) != 0; }
  KWMap* getCharityWaterTimes() const { return map(kCharityWaterTimes); }
  bool isSkipTutorialEnabled() const { return number(kSkipTutorialEnable) != 0; }
  KWMap* getnoticeBoardConfig() const { return map(kNoticeBoard); }
  // On unless the server sends 0.
  bool getStoreChecksumEnable() const { return number(kStoreChecksum) != 0; }
  int32_t getvideoAdsTicketLevel() const { return number(kVideoTicketUnlockLevel); }
  // "GameConfig" -> "mysteryBoxConfig".
  KWMap* getmysteryBoxConfigMap() const { return map(kMysteryBoxConfig); }

  // ---- "GlobalConfig" ----
  std::string getCountry() const { return text(kCountry); }
  int32_t getSessionID() const { return number(kSessionId); }
  bool getIsAnalyticsEnabled() const { return number(kAnalyticsMode) != 0; }
  bool getIsCurrencyAnalyticsEnabled() const { return number(kCurrencyAnalyticsMode) != 0; }

  // ---- derived ----
  // The help and about pages for a player's language code ("en", "fr"): the built-in error page
  // when none was sent; no language suffix for English or for a page already in Arabic.
  std::string getHelpURL(const std::string& languageCode) const;
  std::string getAboutUsURL(const std::string& languageCode) const;
  // The sent page when it is an http or https address, else the charity partner's home page.
  std::string getLearnMoreURL() const;
  // The tips of "loading_tips_localize" for the current language ("loading" + the loader's
  // language suffix), or null. Lent: the store keeps the array.
  KWArray* getLoadingTips() const;
  // The reward of the first level range ("from_to") holding the level; 0 when none does.
  int32_t getGemsValueForLevel(int level) const;
  int32_t getCoinsValueForLevel(int level) const;
  // The bucket "0", "1" or "2" of the social user's key modulo 3, as a new reference; a new
  // empty map when the map or the bucket is missing.
  static KWMap* getReleventMapFromArrayR(KWMap* buckets);

  // ---- partner-SDK switches; false when "marketing_sdks" or the entry is missing ----
  bool getIsnGageEnable() const { return sdkSwitch("ngage", "enabled"); }
  bool getIsTesseraButtonEnable() const { return sdkSwitch("tessera", "button_enabled"); }
  bool getIsTesseraOfferWallPopupEnable() const { return sdkSwitch("tessera", "popup_enabled"); }
  bool getIsrevMobEnable() const { return sdkSwitch("revMob", "enabled"); }
  bool getIsrevMobPopupEnable() const;
  bool getIsgrowMobileEnable() const { return sdkSwitch("growMobile", "enabled"); }
  bool getIsFlurryEnable() const { return sdkSwitch("flurry", "enabled"); }
  bool getIsApsalarEnable() const { return sdkSwitch("apsalar", "enabled"); }
  bool getIsChartBoostEnable() const { return sdkSwitch("chartBoost", "enabled"); }
  bool getIsChartBoostPopupEnable() const;
  // For a player: paying or not (group 1 or 0) and level; a configured group 2 means everybody.
  bool getIsnGagePopupEnable(bool payingUser, int level) const;
  bool getIsnGageButtonEnable(bool payingUser, int level) const;
  bool getIsAmazonSimpleAdsEnable(bool payingUser, int level) const;
  bool isPopupEnableForUser(const std::string& entry, bool payingUser, int level) const;

  // ---- daily popup limits, counted in the user defaults per day of the server clock ----
  // Whether the popup may show now; a true answer counts as one showing. A limit of -1 always
  // allows and counts nothing; 0 never allows.
  bool canShowPopUpToUser(const std::string& entry, const std::string& lastTimeKey, const std::string& countKey,
                          const std::string& limitField, bool payingUser, int level);
  bool canShowGagePopup(bool payingUser, int level);
  bool canShowChartBoostPopup(bool payingUser, int level);

 private:
  friend class TKGameConstantsReader;

  TKGameConstants();
  ~TKGameConstants() override = default;

  struct Value {
    int32_t number = 0;
    float real = 0;
    std::string text;
    KWRef<KWObject> object;  // a KWMap or a KWArray, as the row's kind says
  };

  int32_t number(Constant id) const { return m_values[id].number; }
  float real(Constant id) const { return m_values[id].real; }
  std::string text(Constant id) const { return m_values[id].text; }
  KWMap* map(Constant id) const;
  KWMap* sdkEntry(const char* name) const;
  bool sdkSwitch(const char* name, const char* field) const;
  std::string pageForLanguage(Constant id, const std::string& languageCode) const;

  std::vector<Value> m_values;
};
