// TKThankYouDonateManager: the wall post's texts and the two ways to post it.
#include "TKThankYouDonateManager.h"

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {
// Composes the donation post from localised texts and hands it to one of two services, with the
// shared manager as delegate. Tessera gets the post when it is integrated, otherwise the social
// wrapper does. Both routes tell the game not to restart on resume: the wrapper route before
// posting, the Tessera route from its started callback.
TKThankYouDonateManager* s_instance = nullptr;
}  // namespace

TKThankYouDonateManager* TKThankYouDonateManager::sharedTKThankYouDonateManager() {
  if (!s_instance) s_instance = new TKThankYouDonateManager();
  return s_instance;
}

void TKThankYouDonateManager::purgeSharedInstance() {
  // The release may run the destructor, which clears the pointer itself. Clearing it again below
  // covers an instance that someone else still holds.
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

TKThankYouDonateManager::~TKThankYouDonateManager() {
  // An instance that outlives the purge may die after a new one was made; the comparison keeps it
  // from clearing the new one's pointer.
  if (s_instance == this) s_instance = nullptr;
}

void TKThankYouDonateManager::postMessageOnFacebookWall() {
  KWLocaleManager* locale = KWLocaleManager::sharedInstance();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  const std::string link = TKGameConstants::sharedGameConstants()->getLearnMoreURL();
  const std::string gameName =
      config->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode());
  const std::string message = locale->getValueForKey("CHARITY_WATER_DONATION_FACEBOOK_POST_MESSAGE");
  const std::string title = locale->getValueForKey("CHARITY_WATER_DONATION_UI_TITLE");
  // Localised texts are filled, never used as formats.
  const std::string signature =
      KWLocaleManager::formatText(locale->getValueForKey("CHARITY_WATER_DONATION_FACEBOOK_SIGNATURE"), {gameName});
  if (config->isTesseraIntegrated()) {
    // The two services take the texts in different orders: here the signature comes before the
    // title, while the wrapper below takes the title first and gets no picture.
    TesseraX::sharedInstance()->postMsgOnFacebookWallWithDelegate(this, message, signature, title, kPictureAddress,
                                                                  link);
    return;
  }
  // The trip through the outside Facebook screen must not reload the game.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  SLCSocialWrapper::sharedInstance()->postMessageOnWall(this, message, title, signature, link);
}

void TKThankYouDonateManager::SLSocialWrapperSuccess(SLCUser*) {}

void TKThankYouDonateManager::SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {}

void TKThankYouDonateManager::socialProcessStarted() {
  KWLog::log("\n LOG: TKThankYouDonateManager:: social process started");
}

void TKThankYouDonateManager::socialProcessEnded() {
  KWLog::log("\n LOG: TKThankYouDonateManager:: social process ended");
}

void TKThankYouDonateManager::tesseraProcessStarted() {
  KWLog::log("\n LOG: TKThankYouDonateManager:: partner process started");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKThankYouDonateManager::tesseraProcessEnded() {
  KWLog::log("\n LOG: TKThankYouDonateManager:: partner process ended");
}
