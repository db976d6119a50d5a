// TKSingletons: the ordered table of shared instances and the walks over it.
#include "TKSingletons.h"

#include <cstddef>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWPushNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Analytics/TKAnalyticsShopManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "TKGameLoader.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/UI/TKThankYouDonateManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "Classes/UI/VideoAds/TKNewspaperVideoAdsManager.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Creates and purges the game's shared instances from one table, so that the order of both walks
// is written down in a single place. createAll runs down the rows, lowest layer first, and
// destroyAll runs back up, so an object goes before those listed above it that it may use. Five
// rows are not created ahead: their objects appear when first asked for, but are still purged at
// their place. A new shared instance belongs below the rows it depends on.
struct Singleton {
  // Never null: a row that must not be made ahead holds madeOnFirstUse, so createAll can call it
  // without a test.
  void (*create)();
  // Called for every row, even when the object was never made, so each purge has to cope with
  // having no instance.
  void (*destroy)();
};

// Turns a getter that returns T* into a plain function without result that fits the create field.
// The getter is a template argument, so each row gets its own function and no state has to be
// carried.
template <class T, T* (*Getter)()>
void make() {
  // The returned pointer is not needed; the call is made for its side effect of building the
  // shared instance.
  Getter();
}

// Made by its first user, never ahead: it reads its time stamps when it is made.
void madeOnFirstUse() {}

// Lowest layer first: the in-house library, services, virtual goods, the game.
const Singleton kSingletons[] = {
    {make<KWUserDefaults, &KWUserDefaults::sharedInstance>, &KWUserDefaults::purgeSharedInstance},
    {make<KWLocaleManager, &KWLocaleManager::sharedInstance>, &KWLocaleManager::purgeSharedInstance},
    {make<KWPushNotificationWrapper, &KWPushNotificationWrapper::sharedInstance>,
     &KWPushNotificationWrapper::purgeSharedInstance},
    {make<KWInAppCWrapper, &KWInAppCWrapper::sharedInstance>, &KWInAppCWrapper::purgeSharedInstance},
    {make<TKAnalyticsManager, &TKAnalyticsManager::sharedTKAnalyticsManager>, &TKAnalyticsManager::purgeSharedInstance},
    {make<TesseraX, &TesseraX::sharedInstance>, &TesseraX::purgeSharedInstance},
    {make<SLCSocialWrapper, &SLCSocialWrapper::sharedInstance>, &SLCSocialWrapper::purgeSharedInstance},
    {make<VGGameConfig, &VGGameConfig::sharedInstance>, &VGGameConfig::purgeSharedInstance},
    {make<VGGameLoader, &VGGameLoader::sharedInstance>, &VGGameLoader::purgeSharedInstance},
    {make<TKUserMessageManager, &TKUserMessageManager::sharedInstance>, &TKUserMessageManager::purgeSharedInstance},
    {make<TKInAppOffersManager, &TKInAppOffersManager::sharedInstance>, &TKInAppOffersManager::purgeSharedInstance},
    {make<TKAnalyticsShopManager, &TKAnalyticsShopManager::sharedTKAnalyticsShopManager>,
     &TKAnalyticsShopManager::purgeSharedInstance},
    {make<TKGameConstants, &TKGameConstants::sharedGameConstants>, &TKGameConstants::purgeSharedInstance},
    {make<TKGameRestartManager, &TKGameRestartManager::getSharedInstance>, &TKGameRestartManager::purgeSharedInstance},
    {make<TKBarnManager, &TKBarnManager::sharedBarnManager>, &TKBarnManager::purgeSharedInstance},
    {make<TKStorageManager, &TKStorageManager::sharedStorageManager>, &TKStorageManager::purgeSharedInstance},
    {make<TKGameDBManager, &TKGameDBManager::sharedInstance>, &TKGameDBManager::purgeSharedInstance},
    {make<TKFacebookManager, &TKFacebookManager::getSharedInstance>, &TKFacebookManager::purgeSharedInstance},
    {make<TKSocialManagerTwo, &TKSocialManagerTwo::getSharedInstance>, &TKSocialManagerTwo::purgeSharedInstance},
    {madeOnFirstUse, &TKSocialMessageManager::purgeSharedInstance},
    // Made at its first purchase or pending-purchase check, once the catalogue holds its packs.
    {madeOnFirstUse, &TKInAppOverlay::purgeSharedInstance},
    {make<TKGameState, &TKGameState::sharedGameState>, &TKGameState::purgeSharedInstance},
    {make<TKDeltaManager, &TKDeltaManager::sharedDeltaManager>, &TKDeltaManager::purgeSharedInstance},
    {make<TKNotificationManager, &TKNotificationManager::sharedNotificationManager>,
     &TKNotificationManager::purgeSharedInstance},
    {make<TKLevelManager, &TKLevelManager::sharedTKLevelManager>, &TKLevelManager::purgeSharedInstance},
    {madeOnFirstUse, &TKThankYouDonateManager::purgeSharedInstance},
    {make<TKLevelController, &TKLevelController::sharedTKLevelController>, &TKLevelController::purgeSharedInstance},
    {make<TKCentralStorageWrapper, &TKCentralStorageWrapper::sharedStorageWrapper>,
     &TKCentralStorageWrapper::purgeSharedInstance},
    {make<TKStorageController, &TKStorageController::sharedTKStorageController>,
     &TKStorageController::purgeSharedInstance},
    {make<TKProfileImageManager, &TKProfileImageManager::sharedInstance>, &TKProfileImageManager::purgeSharedInstance},
    {make<SoundManager, &SoundManager::sharedSoundManager>, &SoundManager::purgeSharedInstance},
    {make<TKGameLoader, &TKGameLoader::sharedTKGameLoader>, &TKGameLoader::purgeSharedInstance},
    // Read from its layout with the reward of the loaded game: made when the farm is built.
    {madeOnFirstUse, &TKOrderTruck::purgeSharedInstance},
    // Made by the newspaper when it first builds its view; it reads the catalogue and the state.
    {madeOnFirstUse, &TKNewspaperVideoAdsManager::purgeSharedInstance},
};

}  // namespace

// Goes from KWUserDefaults to TKGameLoader, the last row that is made ahead. A constructor that
// asks for an instance of a later row would build it before its turn, while destroyAll would still
// purge by table order.
void TKSingletons::createAll() {
  for (const Singleton& singleton : kSingletons) singleton.create();
}

// Starts with TKNewspaperVideoAdsManager, which reads the game state and so has to go before
// TKGameState. A purge should not ask for an instance whose row has been passed:
// sharedTKGameLoader, for one, would make a fresh loader that this walk no longer reaches.
void TKSingletons::destroyAll() {
  // size_t is unsigned, so a test for i >= 0 would never fail; i therefore counts down to 1 and
  // the row is i - 1. With three rows, i is 3, 2, 1 and rows 2, 1, 0 are purged. The count comes
  // from the array's size, so a new row is included by itself.
  for (size_t i = sizeof(kSingletons) / sizeof(kSingletons[0]); i > 0; --i) kSingletons[i - 1].destroy();
}
