// TKLibraryHooks: the game's loading tips, screen fitting, configuration, partner store, reply
// check, loader answers and the analytics answers, handed to the layers below it.
#include "TKLibraryHooks.h"

#include <string>
#include <utility>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Analytics/TKEventLogHandler.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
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
  // Run once the start-up post of the local file is stored: the purchases it credited are too.
  hooks.deleteLocalGameState = [] {
    TKInAppOverlay::leftoverGameStateStored();
    TKGameState::sharedGameState()->deleteLocalFile();
  };
}

VGGameConfig* build() { return VGGameConfig::sharedInstance(); }
TKGameConstants* constants() { return TKGameConstants::sharedGameConstants(); }

// The player and the current farm, while the game state exists; asking never creates it.
TKUser* currentUser() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getUser() : nullptr;
}
TKFarm* currentFarm() {
  // Each link from state to farm manager to farm may be missing, so each is tested before the next
  // is asked.
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  return farms ? farms->getCurrentFarm() : nullptr;
}
// Takes the getter as a member pointer, so vouchers and log count share one null check. Without a
// player the answer is 0, which a caller cannot tell from a real 0.
int32_t userFigure(int32_t (TKUser::*figure)() const) {
  TKUser* user = currentUser();
  return user ? (user->*figure)() : 0;
}

using Switch = std::function<bool()> TKAnalyticsHooks::*;
using Text = std::function<std::string()> TKAnalyticsHooks::*;

// The build's switches and texts, and the server's switches, asked at each call.
const std::pair<Switch, bool (VGGameConfig::*)() const> kBuildSwitches[] = {
    {&TKAnalyticsHooks::tesseraIntegrated, &VGGameConfig::isTesseraIntegrated},
    {&TKAnalyticsHooks::apsalarIntegrated, &VGGameConfig::isApsalarIntegrated},
    {&TKAnalyticsHooks::nGageIntegrated, &VGGameConfig::isNGageIntegrated},
    {&TKAnalyticsHooks::growMobileIntegrated, &VGGameConfig::isGrowMobileIntegrated},
    {&TKAnalyticsHooks::chartBoostIntegrated, &VGGameConfig::isChartBoostIntegrated},
    {&TKAnalyticsHooks::amazonBuild, &VGGameConfig::isAmazonBuild},
};
// A row pairs a hook field with a getter of exactly this signature, const and without arguments. A
// new text needs just its row, since installAnalyticsHooks walks the whole table.
const std::pair<Text, std::string (VGGameConfig::*)() const> kBuildTexts[] = {
    {&TKAnalyticsHooks::nGageAppKey, &VGGameConfig::getNGageAppKey},
    {&TKAnalyticsHooks::growMobileAppKey, &VGGameConfig::getGrowMobileAppKey},
    {&TKAnalyticsHooks::growMobileAppSecret, &VGGameConfig::getGrowMobileAppSecret},
    {&TKAnalyticsHooks::gameName, &VGGameConfig::getGameName},
};
// Apsalar, nGage, GrowMobile and ChartBoost each have an integrated hook from the build and an
// enabled hook from here. The two are not combined, so a reader that needs both has to ask both.
const std::pair<Switch, bool (TKGameConstants::*)() const> kServerSwitches[] = {
    {&TKAnalyticsHooks::apsalarEnabled, &TKGameConstants::getIsApsalarEnable},
    {&TKAnalyticsHooks::nGageEnabled, &TKGameConstants::getIsnGageEnable},
    {&TKAnalyticsHooks::growMobileEnabled, &TKGameConstants::getIsgrowMobileEnable},
    {&TKAnalyticsHooks::chartBoostEnabled, &TKGameConstants::getIsChartBoostEnable},
    {&TKAnalyticsHooks::currencyAnalyticsEnabled, &TKGameConstants::getIsCurrencyAnalyticsEnabled},
};

// A new list of the log maps of the train's cars, or null without orders.
KWArray* trainOrderLogsR(TKGameState* state) {
  TKTrainOrdersManager* train = state ? state->getTrainOrdersManager() : nullptr;
  if (!train) return nullptr;
  KWRef<KWMap> holder = KWMakeRef<KWMap>();
  train->populateOrderLogs(holder.get());
  KWArray* logs = asKWArray(holder->getValueForKey("train_orders"));
  // The holder lets go of its map on return, and the list could go with it. The extra retain keeps
  // the list alive and passes one reference to the caller, who has to release it.
  if (logs) logs->retain();
  return logs;
}

// A new list of the farm's records of that kind, or null when the game keeps none of it.
KWArray* farmListR(const std::string& kind) {
  TKGameState* state = TKGameState::existingGameState();
  TKFarm* farm = currentFarm();
  // The kind is compared before the farm is tested, so "trees" without a farm ends here with null
  // and does not fall through to the later tests. An unknown kind also gets null, at the end, so
  // the caller cannot tell the two apart.
  if (kind == "trees") return farm ? farm->getTreesJsonR() : nullptr;
  if (kind == "makers") return farm ? farm->getMakersJsonR() : nullptr;
  TKAnimalManager* animals = state ? state->getAnimalManager() : nullptr;
  if (kind == "animals") return animals ? animals->getAllAnimalsJsonR() : nullptr;
  if (kind == "silo_inventory")
    return TKBarnManager::sharedBarnManager()->getAllStorageItemsLogMapForStorageIdR(
        TKCentralStorageWrapper::kBarnStorageId);
  if (kind == "barn_inventory")
    return TKStorageManager::sharedStorageManager()->getAllStorageItemsLogMapForStorageIdR(
        TKCentralStorageWrapper::kSiloStorageId);
  if (kind == "train_orders") return trainOrderLogsR(state);
  TKOrdersManager* orders = state ? state->getOrdersManager() : nullptr;
  if (kind == "orders") return orders ? orders->getOrdersJsonR() : nullptr;
  return nullptr;
}

// Shows the message under a localised title through the game state's pop-up manager. Without a
// game state there is no manager, so the message is dropped with a log line and not kept for
// later.
void showAlert(const std::string& message) {
  const std::string title = KWLocaleManager::sharedInstance()->getValueForKey("NETWORK_INFORMATION");
  TKAlertLayer* alert = TKAlertLayer::getInstance(title.c_str(), message.c_str(), nullptr);
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  if (!alert || !popUps) {
    KWLog::log("\n LOG: TKLibraryHooks:: no alert to show");
    return;
  }
  popUps->addAndShowPopUp(alert);
}

// Adds the gems through the main controller's logged currency update, then refreshes the HUD so
// that it can show the new total. Without a control layer only the refresh is skipped; the gems
// are still credited.
void creditPendingReward(int32_t gems) {
  TKMainController* controller = TKMainController::sharedMainController();
  controller->updateAndLogCurrency(gems, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "NGAGEREWARD");
  if (TKControlLayer* hud = controller->getControlLayer()) hud->updatePlayerHud();
}

void installPlayerHooks(TKAnalyticsHooks& hooks) {
  hooks.commonFieldsR = []() -> KWMap* {
    TKUser* user = currentUser();
    return user ? user->getLogMapR() : nullptr;
  };
  hooks.userId = [] {
    TKUser* user = currentUser();
    return user ? user->getUserId() : std::string();
  };
  hooks.vouchers = [] { return userFigure(&TKUser::getVouchers); };
  hooks.logCount = [] { return userFigure(&TKUser::getLogCount); };
  // Train points sit in the user stats, not in TKUser, so userFigure cannot serve them. The same
  // null steps are repeated here, with 0 when there are no stats.
  hooks.trainPoints = []() -> int32_t {
    TKGameState* state = TKGameState::existingGameState();
    TKUserState* stats = state ? state->getUserStats() : nullptr;
    return stats ? static_cast<int32_t>(stats->getTrainPoints()) : 0;
  };
  hooks.friendsCount = [] { return TKSocialManagerTwo::getSharedInstance()->getFriendsCount(); };
  hooks.followersCount = [] { return TKSocialManagerTwo::getSharedInstance()->getFollowersCount(); };
  hooks.visitingNeighbour = [] {
    TKGameState* state = TKGameState::existingGameState();
    return state && state->getGameMode() == kGameModeVisitingNeighbour;
  };
}

void installAnalyticsHooks() {
  TKAnalyticsHooks& hooks = TKAnalyticsHooks::shared();
  // The getter is copied into the lambda, so the stored function does not refer to the loop
  // variable. For the first row, hooks.tesseraIntegrated becomes a function that calls
  // isTesseraIntegrated on the config of that moment. The parentheses around build()->*get are
  // needed because a call binds tighter than ->*.
  for (const auto& entry : kBuildSwitches) hooks.*entry.first = [get = entry.second] { return (build()->*get)(); };
  for (const auto& entry : kBuildTexts) hooks.*entry.first = [get = entry.second] { return (build()->*get)(); };
  for (const auto& entry : kServerSwitches)
    hooks.*entry.first = [get = entry.second] { return (constants()->*get)(); };
  installPlayerHooks(hooks);
  hooks.storageCapacity = [](int32_t storageType, bool ownFarm) {
    return TKStorageController::sharedTKStorageController()->getCurrentStorageCapacityByType(storageType, ownFarm);
  };
  hooks.plowPatchCount = [] {
    TKFarm* farm = currentFarm();
    return farm ? farm->getPatchesCount() : 0;
  };
  hooks.farmListR = &farmListR;
  // The caller owns the new queue's reference and gives it back through releaseCurrencyLog.
  hooks.newCurrencyLog = [] { return new TKEventLogManager(); };
  hooks.queueCurrencyRecord = [](TKEventLogManager* queue, KWMap* record) {
    // adopt takes over the reference that new created. This hold ends as the function returns, so
    // the handler lives on only through a reference the queue takes.
    engine::RefPtr<TKEventLogHandler> handler = engine::RefPtr<TKEventLogHandler>::adopt(new TKEventLogHandler(record));
    queue->updateHandlerQueue(handler.get());
  };
  hooks.releaseCurrencyLog = [](TKEventLogManager* queue) { queue->release(); };
  hooks.awardFreeGems = [](int32_t gems) { TKInAppOverlay::sharedInstance()->awardFreeCurrency(0, gems, ""); };
  hooks.creditPendingReward = &creditPendingReward;
  hooks.showAlert = &showAlert;
}

}  // namespace

// The order of the groups does not matter, because each fills its own table. A second call stores
// the same functions again.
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
  // Answers from the same build switch as the tesseraIntegrated analytics hook, so purchases and
  // analytics agree on whether the partner is in the build.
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
  // Statics of one source file are initialised in the order they are defined, so the switch and
  // text tables above are ready when this constructor walks them. Moving the installer above them
  // would give up that guarantee.
  Installer() { TKLibraryHooks::install(); }
} installer;
}  // namespace
