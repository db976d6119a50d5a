// TKLibraryHooks: the game's loading tips, screen fitting, configuration, partner store, reply
// check, loader answers and the analytics answers, handed to the layers below it.
#include "TKLibraryHooks.h"

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Analytics/TKEventLogHandler.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameLoader.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Common/TKUtil.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGLoaderHooks.h"
#include "virtual_goods/network/VGRequestHandler.h"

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

VGGameConfig* build() { return VGGameConfig::sharedInstance(); }

// The player and the current farm, while the game state exists; asking never creates it.
TKUser* currentUser() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getUser() : nullptr;
}
TKFarm* currentFarm() {
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  return farms ? farms->getCurrentFarm() : nullptr;
}
TKGameConstants* constants() { return TKGameConstants::sharedGameConstants(); }

void installAnalyticsHooks() {
  TKAnalyticsHooks& hooks = TKAnalyticsHooks::shared();
  hooks.tesseraIntegrated = [] { return build()->isTesseraIntegrated(); };
  hooks.apsalarIntegrated = [] { return build()->isApsalarIntegrated(); };
  hooks.nGageIntegrated = [] { return build()->isNGageIntegrated(); };
  hooks.growMobileIntegrated = [] { return build()->isGrowMobileIntegrated(); };
  hooks.chartBoostIntegrated = [] { return build()->isChartBoostIntegrated(); };
  hooks.amazonBuild = [] { return build()->isAmazonBuild(); };
  hooks.nGageAppKey = [] { return build()->getNGageAppKey(); };
  hooks.growMobileAppKey = [] { return build()->getGrowMobileAppKey(); };
  hooks.growMobileAppSecret = [] { return build()->getGrowMobileAppSecret(); };
  hooks.gameName = [] { return build()->getGameName(); };
  hooks.apsalarEnabled = [] { return constants()->getIsApsalarEnable(); };
  hooks.nGageEnabled = [] { return constants()->getIsnGageEnable(); };
  hooks.growMobileEnabled = [] { return constants()->getIsgrowMobileEnable(); };
  hooks.chartBoostEnabled = [] { return constants()->getIsChartBoostEnable(); };
  hooks.currencyAnalyticsEnabled = [] { return constants()->getIsCurrencyAnalyticsEnabled(); };
  hooks.commonFieldsR = []() -> KWMap* {
    TKUser* user = currentUser();
    return user ? user->getLogMapR() : nullptr;
  };
  hooks.userId = [] {
    TKUser* user = currentUser();
    return user ? user->getUserId() : std::string();
  };
  hooks.vouchers = [] {
    TKUser* user = currentUser();
    return user ? user->getVouchers() : 0;
  };
  hooks.logCount = [] {
    TKUser* user = currentUser();
    return user ? user->getLogCount() : 0;
  };
  hooks.trainPoints = []() -> int32_t {
    TKGameState* state = TKGameState::existingGameState();
    TKUserState* stats = state ? state->getUserStats() : nullptr;
    return stats ? static_cast<int32_t>(stats->getTrainPoints()) : 0;
  };
  hooks.visitingNeighbour = [] {
    TKGameState* state = TKGameState::existingGameState();
    return state && state->getGameMode() == kGameModeVisitingNeighbour;
  };
  hooks.creditPendingReward = [](int32_t gems) {
    TKMainController* controller = TKMainController::sharedMainController();
    controller->updateAndLogCurrency(gems, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "NGAGEREWARD");
    if (TKControlLayer* hud = controller->getControlLayer()) hud->updatePlayerHud();
  };
  hooks.plowPatchCount = [] {
    TKFarm* farm = currentFarm();
    return farm ? farm->getPatchesCount() : 0;
  };
  hooks.farmListR = [](const std::string& kind) -> KWArray* {
    TKFarm* farm = currentFarm();
    if (!farm) return nullptr;
    if (kind == "trees") return farm->getTreesJsonR();
    if (kind == "makers") return farm->getMakersJsonR();
    return nullptr;
  };
  hooks.newCurrencyLog = [] { return new TKEventLogManager(); };
  hooks.queueCurrencyRecord = [](TKEventLogManager* queue, KWMap* record) {
    engine::RefPtr<TKEventLogHandler> handler = engine::RefPtr<TKEventLogHandler>::adopt(new TKEventLogHandler(record));
    queue->updateHandlerQueue(handler.get());
  };
  hooks.releaseCurrencyLog = [](TKEventLogManager* queue) { queue->release(); };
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
  installAnalyticsHooks();
}

namespace {
// Installed as the library loads, before any game code can ask.
struct Installer {
  Installer() { TKLibraryHooks::install(); }
} installer;
}  // namespace
