// The build configuration of the game: server identity and URLs, build flags, the language
// table, push settings and the partner SDK switches, read once from the JSON document that
// the Java side hands over. Only the charity items change afterwards.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class VGGameConfig : public KWObject {
 public:
  // The one configuration; the first call reads and validates the document.
  static VGGameConfig* sharedInstance();
  // Drops the shared instance; the next call reads the document again (see TKSingletons).
  static void purgeSharedInstance();

  // Reads the document from the Java side, as the first sharedInstance does.
  VGGameConfig();
  ~VGGameConfig() override;

  void populate(KWMap* document);
  void validateConfiguration();
  bool isConfigurationValid() const;
  void populateSupportedLanguages(KWMap* section);
  void populateNotificationsConfigs(KWMap* section);
  void populateCharityItems();
  KWMap* getCharityItems() const;

  int getGameId() const;
  std::string getAppKey() const;
  std::string getAdsKey() const;
  std::string getGameName() const;
  std::string getGameCode() const;
  std::string getGameServerURL() const;
  std::string getGameReskinCode() const;
  std::string getSocialServerURL() const;
  std::string getGameLogServerURL() const;
  std::string getInAppLogServerURL() const;
  std::string getForcedGameLanguageCode() const;
  // The salt the game server shares for request checksums and response hashes
  // ("request_salt"); never logged.
  const std::string& getRequestSalt() const;
  // The key that signs social-server requests ("social_server_key"); never logged.
  const std::string& getSocialServerKey() const;

  bool isLiveBuild() const;
  bool isDebugBuild() const;
  bool isPublisherBuild() const;
  bool isMultiLingualBuild() const;
  bool isNotificationSupported() const;
  bool isAmazonBuild() const;
  bool shouldShowAds() const;
  std::string getGCMKey() const;
  KWMap* getSupportedLanguages() const;
  std::string getLocalizedGameName(const std::string& languageText);

  // Partner section readers; populate calls them in its fixed order.
  void populateMatConfigs(KWMap* analytics);
  void populateNGageConfigs(KWMap* analytics);
  void populateRevMobConfigs(KWMap* analytics);
  void populateTapJoyConfigs(KWMap* analytics);
  void populateFlurryConfigs(KWMap* analytics);
  void populateFiksuConfigs(KWMap* analytics);
  void populateApsalarConfigs(KWMap* analytics);
  void populateGrowMobileConfigs(KWMap* analytics);
  void populateChartBoostConfigs(KWMap* analytics);
  void populateTesseraConfigs(KWMap* section);
  void populateGPlusConfigs(KWMap* section);
  void populateFacebookConfigs(KWMap* section);
  void populateAmazonConfigs(KWMap* section);

  bool isMatIntegrated() const;
  std::string getMatAppId() const;
  std::string getMatAdvertisorId() const;
  std::string getMatConversionKey() const;
  bool isNGageIntegrated() const;
  std::string getNGageAppKey() const;
  bool isRevMobIntegrated() const;
  std::string getRevMobAppKey() const;
  bool isTapJoyIntegrated() const;
  std::string getTapJoyAppId() const;
  std::string getTapJoyAppSecret() const;
  std::string getTapJoyEventValueForKey(const std::string& key);
  bool isFlurryIntegrated() const;
  std::string getFlurryAppKey() const;
  bool isFiksuIntegrated() const;
  bool isApsalarIntegrated() const;
  std::string getApsalarAccountKey() const;
  std::string getApsalarAccountName() const;
  bool isGrowMobileIntegrated() const;
  std::string getGrowMobileAppKey() const;
  std::string getGrowMobileAppSecret() const;
  bool isChartBoostIntegrated() const;
  std::string getChartBoostAppId() const;
  std::string getChartBoostAppSecret() const;
  bool isTesseraIntegrated() const;
  std::string getTesseraAppId() const;
  bool isGooglePlusIntegrated() const;
  std::string getGooglePlusURL() const;
  bool isFaceBookIntegrated() const;
  std::string getFacebookAppId() const;
  std::string getFacebookFanpageLinkId() const;
  std::string getAmazonAppStoreUrl() const;
  std::string getAmazonGameCircleId() const;
  std::string getAmazonGameCircleApi() const;
  std::string getAmazonConsoleAppKey() const;
  std::string getAmazonConsoleVersionId() const;

  struct PartnerRow;

 protected:
  // Made on first use and never freed; a test harness may put another in its place.
  static VGGameConfig* instance_;

 private:
  static const PartnerRow& partnerRow(int index);
  void readPartner(KWMap* analytics, const PartnerRow& row);
  void setMap(KWMap*& field, KWMap* value);

  KWMap* matConfig = nullptr;
  KWMap* nGageConfig = nullptr;
  KWMap* revMobConfig = nullptr;
  KWMap* amazonConfig = nullptr;
  KWMap* tapJoyConfig = nullptr;
  KWMap* flurryConfig = nullptr;
  KWMap* tesseraConfig = nullptr;
  KWMap* apsalarConfig = nullptr;
  KWMap* facebookConfig = nullptr;
  KWMap* growMobileConfig = nullptr;
  KWMap* chartBoostConfig = nullptr;
  KWMap* supportedLanguages = nullptr;
  KWMap* notificationsConfigs = nullptr;
  KWMap* gPlusConfig = nullptr;
  KWMap* charityItems = nullptr;
  std::string appKey;
  std::string adsKey;
  std::string gameName;
  std::string gameCode;
  std::string gameServerURL;
  std::string gameReskinCode;
  std::string socialServerURL;
  std::string gameLogServerURL;
  std::string inAppLogServerURL;
  std::string forcedGameLanguageCode = "en";
  std::string requestSalt;
  std::string socialServerKey;
  int32_t gameId = -1;
  bool liveBuild = false;
  bool debugBuild = false;
  bool amazonBuild = false;
  bool configurationValid = false;
  bool matIntegrated = false;
  bool publisherBuild = false;
  bool nGageIntegrated = false;
  bool revMobIntegrated = false;
  bool flurryIntegrated = false;
  bool tapJoyIntegrated = false;
  bool multiLingualBuild = false;
  bool apsalarIntegrated = false;
  bool tesseraIntegrated = false;
  bool faceBookIntegrated = false;
  bool growMobileIntegrated = false;
  bool chartBoostIntegrated = false;
  bool notificationSupported = false;
  bool googlePlusIntegrated = false;
  bool fiksuIntegrated = false;
};
