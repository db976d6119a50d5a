// TKWallPoster: choosing the wall post's wrapper and logging its brackets.
#include "TKWallPoster.h"

#include "Classes/GameState/TKGameRestartManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

// Hands a wall post to one of two wrappers and receives their process callbacks, since the post
// passes this object along as the delegate. The integration flag in the game config picks the
// route, and exactly one wrapper is called for each post. Three of the four callbacks only write a
// log line; the partner SDK's start callback instead tells the restart manager to leave the game
// alone on resume.
void TKWallPoster::socialProcessStarted() { KWLog::log("\n LOG: %s::socialProcessStarted", m_logName); }
void TKWallPoster::socialProcessEnded() { KWLog::log("\n LOG: %s::socialProcessEnded", m_logName); }
void TKWallPoster::tesseraProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }
void TKWallPoster::tesseraProcessEnded() { KWLog::log("\n LOG: %s::tesseraProcessEnded", m_logName); }

std::string TKWallPoster::wallPostFooter() {
  // Localised texts are filled, never used as formats.
  return KWLocaleManager::formatText(
      KWLocaleManager::sharedInstance()->getValueForKey("TREE_REVIVE_FACEBOOK_POST_FOOTER"),
      {VGGameConfig::sharedInstance()->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode())});
}

void TKWallPoster::postOnWall(const std::string& first, const std::string& second, const std::string& title,
                              const std::string& picture) {
  if (VGGameConfig::sharedInstance()->isTesseraIntegrated()) {
    TesseraX::sharedInstance()->postMsgOnFacebookWallWithDelegate(this, first, second, title, picture, "");
    return;
  }
  // The social route has to set this itself before posting, because socialProcessStarted only
  // logs, while the partner route gets it from tesseraProcessStarted.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
  SLCSocialWrapper::sharedInstance()->postMessageOnWall(this, first, title, second, picture);
}
