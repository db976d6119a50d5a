// The analytics manager: the one place through which the game reports what the player does. An
// event is an upper-case id and a map of fields that starts with the player's common fields; the
// manager writes the map as JSON and hands it to the partner SDK at once and to Apsalar about
// 0.1 s later. It also keeps the harvest and feed counters, starts the marketing SDK sessions,
// receives nGage rewards and owns the queue of the currency event log.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "services/marketing/nGageXDelegate.h"

class KWArray;

namespace engine {
class Array;
}  // namespace engine

class KWMap;
class TKAnalyticsDto;
class TKEventLogManager;

class TKAnalyticsManager : public KWObject, public nGageXDelegate {
 public:
  static TKAnalyticsManager* sharedTKAnalyticsManager();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();
  static void destroy() { purgeSharedInstance(); }

  // ---- sending ----
  // Sends the fields (only read; null sends nothing) as JSON. force lets the event reach Apsalar
  // while the server's Apsalar switch is off.
  void logAnalyticsEvent(const std::string& eventId, KWMap* fields, bool force);
  void logApSalarEvent(const std::string& eventId, const std::string& argumentText, bool force);
  // A new map of the player's common fields; the caller releases it.
  KWMap* getCommonMapForLoggingR();
  // The currency log queue, made on first use (null when the game offers none).
  TKEventLogManager* getCurrencyUpdateLogManager();

  // ---- accepted and ignored ----
  void logEvent(const std::string&) {}
  void logFlurryEvent(const std::string&) {}
  void logApSalarEvent(const std::string&) {}
  void logAppEvent(int32_t) {}
  void startRevMobSession() {}
  void shownRevMobFullScreenPopup() {}
  void startAnalyticsSessions() {}
  void setFlurryUserId() {}
  void trackMatInAppActionWithParams(const std::string&, const std::string&, const std::string&,
                                     const std::string&) {}

  // ---- harvest and feed counters ----
  // Counts one action on the item, whatever the amount.
  void updateCountforHarvestOrFeedLog(int32_t amount, const std::string& itemKey);
  // Reports every pending count as one event ("items": {idKey: item, countKey: count} in key
  // order) and starts the counts again.
  void logHarvestOrFeedEvent(const std::string& eventId, const std::string& idKey, const std::string& countKey);

  // ---- farm snapshot ----
  void populateCommonLogInfo(KWMap* fields);

  // ---- marketing SDKs ----
  void startnGageSession();
  void startgrowMobileSession();
  void showChartBoostInterstitial();
  void shownGageAnaliticsPopup();
  void completenGageAction(const std::string& action);
  void completenGageActionValue(const std::string& action, const std::string& value);
  int32_t getnGagePendingReward();
  int32_t getnGageSavedReward();
  void onReceivenGageReward(int32_t amount) override;
  // After a post reached the server: nGage may forget the reward it granted.
  void onDeltaPostSuccess();
  void onGetnGageReward();
  void showMessageDialogAlert();
  void setAlertMessage(const std::string& message) { m_alertMessage = message; }
  int32_t getPendingnGageReward() const { return m_pendingnGageReward; }

  // ---- currency event log ----
  // One currency record for the log server, queued about 0.1 s later; nothing with the server's
  // currency analytics switch off or for a currency without a subject.
  void logCurrencyUpdateEvent(int32_t amount, int32_t operation, int32_t currencyType, const std::string& source);

  // ---- events ----
  // Each sends nothing for an empty event id.
  void logCommonInfoForEventId(const std::string& eventId);
  void logUpgradeFinishForEventId(const std::string& eventId);
  void logLockedMysteryBoxFound(const std::string& eventId);
  void logTOfferWallOpen(const std::string& eventId);
  void logVideoAdsEvent(const std::string& eventId);
  void logSessionEvent(const std::string& eventId);
  void logUIOpenEventId(const std::string& eventId);
  void logFriendRequestEvent(const std::string& eventId);
  void logLevelUpEvent(const std::string& eventId);
  void logInviteCodeEvent(const std::string& eventId);
  void logForTreeRevive(const std::string& eventId);
  void logTrainLeaderBoard(const std::string& eventId);
  void logTrainOrdersAddNew(const std::string& eventId);

  void logClearForm(const std::string& itemId);
  void logForTutorials(const std::string& tutorialId);
  void logForAchievementComplete(const std::string& achievementId, int32_t stage);
  void logGameHackEvent(int32_t code);

  void logTreeDieAndChop(const std::string& eventId, const std::string& treeId);
  void logMakerQueueFull(const std::string& eventId, int32_t queueSize, const std::string& makerId);
  void logMakerCollectAndAddProduct(const std::string& eventId, const std::string& makerId,
                                    const std::string& productId);
  void logProductionQueueSlotAdded(const std::string& eventId, const std::string& makerId, int32_t slotNumber,
                                   int32_t gemsPaid);
  void logSpeedupForEventId(const std::string& eventId, int32_t gems, int32_t timeLeft, int32_t objectType,
                            const std::string& itemId, bool isUse, const std::string& storeKey);
  void logCoinsShortCutOfferOrUseForEventId(const std::string& eventId, int32_t coinsShortage, int32_t value,
                                            const std::string& valueKey);
  void logShortCutOfferOrUseForEventId(const std::string&, int32_t, int32_t, const std::string&) {}
  // The shortcut offer or use of goods: sends nothing.
  void logShortCutOfferOrUseForEventId(const std::string&, const std::string&, const std::string&,
                                       const std::string&, int32_t, KWArray*) {}
  void logExpansionStatus(const std::string& eventId, const std::string& areaName);

  void logStorageFullEventId(const std::string& eventId, int32_t storageType, const std::string& itemId);
  void logStorageUpgrade(const std::string& eventId);
  void logPurchasedStorageUpgradeItem(const std::string& eventId, const std::string& itemId, int32_t gemsPaid);
  void logPurchasedExpansionItem(const std::string& eventId, const std::string& areaName, const std::string& itemId,
                                 int32_t gemsPaid);
  void logInApp(const std::string& eventId, const std::string& bundleId, bool isCoins);
  void logTOfferWallGems(const std::string& eventId, const std::string& gemsText);
  void logForSpecialOffer(const std::string& eventId, const std::string& bundleId, int32_t timeLeft);
  void logItemSaleEvent(const std::string& eventId, const std::string& itemId, int32_t quantity, int32_t gemsCost);
  void logLockedMysteryBoxOpened(const std::string& eventId, const std::string& itemKey, int32_t amount,
                                 int32_t gemsCost);
  void logUnLockedMysteryBoxOpened(const std::string& eventId, const std::string& itemKey, int32_t amount);
  void logFreeLoginBonusAvailed(const std::string& eventId, const std::string& productId, int32_t count);
  void logOfferedLoginBonus(const std::string& eventId, int32_t gemsCost);
  void logPremiumLoginBonusUsed(const std::string& eventId, int32_t gemsPaid, const std::string& productId,
                                int32_t count);
  void logNpcEvents(const std::string& eventId, const std::string& npcId, const std::string& productId, int32_t count,
                    int32_t price, int32_t currencyType);

  void logRoadSideAddOrCollect(const std::string& eventId, const std::string& productId, int32_t count,
                               int32_t coinsPrice);
  void logRoadSideBuy(const std::string& eventId, const std::string& neighborId, const std::string& productId,
                      int32_t count, int32_t coinsPaid);
  void logNewsPaperClick(const std::string& eventId, const std::string& neighborId, const std::string& productId,
                         int32_t count, int32_t coinsPrice);
  void logSaleDeletedOrSpeedUp(const std::string& eventId, const std::string& productId, int32_t count,
                               int32_t coinsPrice, int32_t gemsPaid);
  void logNewSlotAdded(const std::string& eventId, int32_t slotNumber, int32_t value, int32_t mode);

  void logVistFriendOrFollowerForm(const std::string& eventId, const std::string& userId, int32_t userType);
  void logMessagesEvent(const std::string& eventId, bool isFollower, bool withProduct, const std::string& otherUserId,
                        const std::string& productId);
  void logForGiftCatalog(const std::string& eventId, const std::string& giftPackId, const std::string& giftItemId);

  void logTrainGetNow(const std::string& eventId, int32_t gemsPaid, int32_t timeLeft);
  void logTrainCastOff(const std::string& eventId, int32_t remainingOrders, int32_t timeLeft);
  void logTrainAskHelpOrder(const std::string& eventId, const std::string& productId, int32_t count);
  void logTrainHelpOrder(const std::string& eventId, const std::string& productId, int32_t count,
                         const std::string& otherPlayerId);
  void logTrainFullFillOrder(const std::string& eventId, int32_t coinsReward, int32_t xpReward,
                             const std::string& productId, int32_t count);
  void logTrainOrdersCompleteShipment(const std::string& eventId, int32_t pointsReward, int32_t xpReward);

  void logCoinsShortCutOfferForEventIdAndObj(const std::string& eventId, int32_t coinsShortage, int32_t gemsCost,
                                             const std::string& itemId, int32_t objectType);
  void logSpeedupUseForEventId(const std::string& eventId, int32_t gemsPaid, int32_t timeLeft);
  void logUpgradeStartForEventId(const std::string& eventId, int32_t currencyType, int32_t amount);
  // An order event (added, deleted, fulfilled); sends nothing.
  void logForOders(const std::string& /*eventId*/, const std::string& /*templateNumber*/,
                   const std::string& /*clientId*/, int32_t /*coins*/, int32_t /*xp*/, KWArray* /*items*/) {}

  // A start-up download step: "bar_progress", "status" and "time_taken" ((end - start) / 1000),
  // without the common fields, sent past the server's switches. Nothing for an empty id.
  void logGameDownloadProgress(const std::string& eventId, float progress, int64_t startTime, int64_t endTime,
                               bool success);
  // The time stamp a download step takes: microseconds of the monotonic clock, so that
  // "time_taken" is the elapsed milliseconds.
  static int64_t downloadClock();

  // The key of an object type's item in an event: "crop_id", "maker_id", "decoration_id",
  // "pen_id", "animal_id", "tree_id", or empty.
  static std::string getLogKeyForObjectType(int32_t objectType);

  // A delivery ran; the manager lets it go at the end of the frame.
  void deliveryDone(TKAnalyticsDto* delivery);

  // One argument of a row of the event table.
  using Value = std::variant<std::string, int32_t, float>;

 protected:
  TKAnalyticsManager() = default;
  ~TKAnalyticsManager() override;


 private:
  // Schedules a delivery about 0.1 s from now on the engine scheduler; the manager holds it
  // until it has run.
  void scheduleDelivery(TKAnalyticsDto* delivery, bool currency);

  int32_t m_pendingnGageReward = 0;
  KWMap* m_counts = nullptr;                   // item key -> KWInt; retained
  TKEventLogManager* m_currencyLog = nullptr;  // owned
  engine::Array* m_deliveries = nullptr;       // scheduled deliveries; retained
  std::string m_alertMessage;
};
