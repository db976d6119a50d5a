// TKLibraryHooks: the game's loading tips, screen fitting, configuration, partner store, reply
// check, loader answers and analytics switches, handed to the layers below it.
#include "TKLibraryHooks.h"

#include <string>

#include "KWAppHooks.h"
#include "TKAnalyticsManager.h"
#include "TKGameConstants.h"
#include "TKGameLoader.h"
#include "TKGameState.h"
#include "TKUser.h"
#include "TKUtil.h"
#include "TesseraX.h"
#include "VGGameConfig.h"
#include "VGLoaderHooks.h"
#include "VGRequestHandler.h"

namespace {

void installLoaderHooks() {
  VGLoaderHooks& hooks = VGLoaderHooks::shared();
  hooks.loadingProgress = [] { return TKGameLoader::sharedTKGameLoader()->getCurrentProgress(); };
  hooks.verifyStoreDigests = [] { TKGameLoader::sharedTKGameLoader()->verifyChecksum(); };
  hooks.storeStoreDigests = [] { TKGameLoader::sharedTKGameLoader()->storeChecksum(); };
  hooks.revMobEnabled = [] { return TKGameConstants::sharedGameConstants()->getIsrevMobEnable(); };
  hooks.growMobileEnabled = [] { return TKGameConstants::sharedGameConstants()->getIsgrowMobileEnable(); };
  hooks.forcePostEnabled = [] { return TKGameConstants::sharedGameConstants()->getIsForcePostEnabled(); };
  hooks.sessionId = [] { return TKGameConstants::sharedGameConstants()->getSessionID(); };
  hooks.postingDisabled = [] { return TKGameState::sharedGameState()->isPostingDisabled(); };
  hooks.deleteLocalGameState = [] { TKGameState::sharedGameState()->deleteLocalFile(); };
}

}  // namespace

void TKLibraryHooks::install() {
  installLoaderHooks();
  KWAppHooks& hooks = KWAppHooks::shared();
  hooks.loadingTips = [] { return TKGameConstants::sharedGameConstants()->getLoadingTips(); };
  hooks.fitFullScreen = [](engine::Node* node) { TKUtil::fullScreenResolution(node); };
  hooks.fitExact = [](engine::Node* node) { TKUtil::exactFitResolution(node); };
  hooks.fitLabelFont = [](engine::LabelTTF* label, float minSize, float maxSize) {
    TKUtil::adjustLabelFontSize(label, minSize, maxSize);
  };
  hooks.gameName = [] { return VGGameConfig::sharedInstance()->getGameName(); };
  hooks.partnerPurchases = [] { return VGGameConfig::sharedInstance()->isTesseraIntegrated(); };
  hooks.partnerBuy = [](const std::string& productId) { TesseraX::sharedInstance()->buyProduct(productId); };
  hooks.partnerRemovePending = [] { TesseraX::sharedInstance()->removePending(); };
  hooks.partnerConsumePending = [] { TesseraX::sharedInstance()->consumePendingItem(); };
  // The player's own invite code, once the game state holds the player.
  TesseraX::setInviteCodeSource([] {
    TKGameState* state = TKGameState::existingGameState();
    TKUser* user = state != nullptr ? state->getUser() : nullptr;
    return user != nullptr ? user->getUserInviteCode() : std::string();
  });
  hooks.isReplyAuthentic = [](const char* reply, const std::string& serverHash) {
    return VGRequestHandler::isReplyAuthentic(reply, serverHash);
  };
  TKAnalyticsManager::setSessionSwitches([] { return VGGameConfig::sharedInstance()->isNGageIntegrated(); },
                                         [] {
                                           return VGGameConfig::sharedInstance()->isGrowMobileIntegrated() &&
                                                  TKGameConstants::sharedGameConstants()->getIsgrowMobileEnable();
                                         });
}

namespace {
// Installed as the library loads, before any game code can ask.
struct Installer {
  Installer() { TKLibraryHooks::install(); }
} installer;
}  // namespace
