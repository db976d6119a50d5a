// TKInAppOverlay: runs every real-money purchase and every award of currency from outside. It
// hands the purchase bridge the product list, starts one purchase at a time for one requester,
// answers the bridge's callbacks, credits coins, gems or a charity bundle, forces a post of the
// game state (with the purchase transaction ids after a bought product), shows the busy
// indicator and the result message, and tells the requester the outcome.
//
// A process-wide node that is never added to the scene: it only carries one-shot timers, which
// run unpaused on the engine's scheduler. Bridge callbacks record values and schedule the next
// step; crediting, posting and messages run from those timers.
#pragma once

#include <string>
#include <vector>

#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapperDelegate.h"
#include "Classes/UI/Common/TKAlertLayerDelegate.h"
#include "Classes/GameState/TKGameStateDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class KWArray;
class KWIndicatorView;
class KWInAppCTransaction;
class KWMap;
class TKInAppOverlayDelegate;
class TKVGInAppItem;

class TKInAppOverlay : public engine::Node,
                       public KWInAppCWrapperDelegate,
                       public TKGameStateDelegate,
                       public TKAlertLayerDelegate {
 public:
  static constexpr float kMessageDelay = 0.5f;
  static constexpr float kPartnerCreditDelay = 0.5f;
  static constexpr float kPostRetryDelay = 1.0f;
  // Catalogue categories of the in-app store.
  static constexpr int kInAppStoreId = 2;
  static constexpr int kGemsCategoryId = 1;
  static constexpr int kCoinsCategoryId = 2;
  static constexpr int kCharityCategoryId = 11;

  // Made on first use: the catalogue maps are filled, then the bridge gets the product list.
  static TKInAppOverlay* sharedInstance();
  // The overlay when one is made, else none; never makes one.
  static TKInAppOverlay* existingInstance();
  static void purgeSharedInstance();

  // Refills the coin, gem and charity maps from the in-app store (after a language change too).
  void populateInAppItems();
  int getPopulateCount() const { return m_populateCount; }
  // Hands the bridge every pack's product id and its sale product ids.
  void configureProducts();

  // Starts a purchase; refused (the requester told at once) while another one is open.
  void buyItem(const std::string& productId, TKInAppOverlayDelegate* requester);
  // The pack a product id names: the bundle prefix and a "_sale_" ending are cut off first.
  TKVGInAppItem* getInAppItem(const std::string& productId) const;
  // Forget the requester; requesters call them when they close or after success.
  void removeDelegate() { m_delegate.reset(); }
  void setDelegateNil() { m_delegate.reset(); }
  TKInAppOverlayDelegate* getDelegate() const { return m_delegate.get(); }

  // The loader's start-up call: the bridge reports every purchase still pending. Counted.
  void consumeAllPendingPurchases();
  int getConsumeCount() const { return m_consumeCount; }
  // Free currency (the nGage reward): credited on the next frame, then a plain post.
  void awardFreeCurrency(int coins, int gems, const std::string& message);

  // A new array, the caller releases it: one {"transaction_id": id} per credited purchase not yet
  // reported by a purchase-status post.
  KWArray* getAuthenticatedTransactionIdsArrayR() const;
  void addAuthenticatedTransactionId(const std::string& id);
  int getAuthenticatedTransactionIdCount() const;
  bool hasAuthenticatedTransactionId(const std::string& id) const;
  // Credited ids kept in the settings across a restart, so that the store's next report of a buy
  // whose status post failed is not credited again. An own-farm post starts with its body in the
  // local game-state file: the credited ids it carries are marked posted.
  void creditsPosted();
  // The server stored an own-farm post: the posted ids are stored.
  void creditsStored();
  // The start-up post of the local game-state file was stored: the ids posted before are stored.
  static void leftoverGameStateStored();
  // The start-up post of the local file is over: ids posted but not stored by it lost their
  // credit with the unsent file and are credited again when the store reports them.
  static void leftoverGameStateSettled();
  // False while a purchase-and-consume cycle is open.
  bool getPurchaseConsumeCycleCompleted() const { return m_cycleCompleted; }
  bool isPurchaseAllowed() const { return m_purchaseAllowed; }
  const std::string& getPendingProductId() const { return m_pendingProductId; }
  KWMap* getCoinItems() const { return m_coinItems.get(); }
  KWMap* getGemItems() const { return m_gemItems.get(); }
  KWMap* getCharityItems() const { return m_charityItems.get(); }
  KWIndicatorView* getIndicator() const { return m_indicator.get(); }

  // ---- purchase bridge ----
  void productsLoadedSuccessfully() override;
  void failedToLoadProducts() override;
  void productPurchasedSuccessfully(KWInAppCTransaction* transaction) override;
  void failedToPurchaseProduct(KWInAppCTransaction* transaction) override;
  void productConsumedSuccessfully(KWInAppCTransaction* transaction) override;
  void failedToConsumeProduct(KWInAppCTransaction* transaction) override;
  void onAddCoins(int32_t count) override;
  void onAddGems(int32_t count) override;
  void awardCurrency(KWInAppCTransaction* transaction) override;
  void awardFreeCurrency(KWInAppCTransaction* transaction) override;
  void inAppShowProgress() override;
  void inAppHideProgress() override;
  void inAppFlowStarted() override;
  void inAppFlowEnded() override;
  void setBundleString(const std::string& text) override;

  // ---- the forced post ----
  void tkRequestSucess(VGRequestHandler* request) override;
  void tkRequestFailed(VGRequestHandler* request, unsigned int statusCode) override;

  // ---- the result message ----
  void onAlertOkButtonPressed() override;
  void onAlertTickButtonPressed() override {}

  // ---- one-shot steps ----
  void awardPurchase(float dt);
  void updateCurrency(float dt);
  void updatePurchasesOnSuccess(float dt);
  void updateCoins(float dt);
  void updateGems(float dt);
  void forcePostGameState(float dt);
  void secondRootForForcePostGameState(float dt);
  void showMessageDialogAlert(float dt);
  void logFlowEnded(float dt);

 private:
  TKInAppOverlay();
  ~TKInAppOverlay() override;

  void scheduleStep(engine::SEL_SCHEDULE step, float delay);
  void setCurrentTransaction(KWInAppCTransaction* transaction);
  // Both flags that carry a purchase set again.
  void reopenPurchases();
  // Purchases reopen and the requester hears of the failure.
  void endWithFailure();
  void scheduleMessage(const std::string& text);
  // Credits one pack of the store route: its points (with a bonus when it applies) as coins or
  // gems, and a charity bundle's items. The amount credited.
  int creditPack(TKVGInAppItem* item, bool bonusOnSale, bool recordAmount);
  void addRewardedItems(TKVGInAppItem* item);
  void afterCredit();
  // The coins (or else gems) step: records the amount as the largest bought and as bought,
  // credits it and asks for the forced post; the amount is then 0. Nothing below 1.
  void awardCurrency(int& amount, bool coins);
  void showIndicatorDialog();
  void hideIndicatorDialog();
  void logPurchase(TKVGInAppItem* item);
  void loadStoredCredits();
  void writeStoredCredits(bool now) const;
  void settleLeftover(bool stored);
  // The reported ids leave the settings too.
  void forgetReportedIds();

  int m_gemsToAward = 0;
  int m_coinsToAward = 0;
  std::string m_bundlePrefix = "default";
  std::string m_messageText;
  std::string m_displayMessage;
  bool m_isPurchaseAward = true;
  bool m_purchaseAllowed = true;
  // The requester of the purchase under way; it may go before the purchase ends.
  engine::WeakPtr<TKInAppOverlayDelegate> m_delegate;
  engine::RefPtr<KWIndicatorView> m_indicator;  // while shown
  KWRef<KWArray> m_transactionIds;              // KWString ids
  KWRef<KWInAppCTransaction> m_currentTransaction;
  bool m_cycleCompleted = true;
  KWRef<KWMap> m_coinItems;
  KWRef<KWMap> m_gemItems;
  KWRef<KWMap> m_charityItems;
  std::string m_pendingProductId;
  int m_populateCount = 0;
  int m_consumeCount = 0;
  // The purchase being posted was credited by an earlier report of the store.
  bool m_reportedAgain = false;
  // The last id was added by the award step and its credit has not run yet.
  bool m_creditPending = false;
  // Credited and unreported: went out in a post (so on the server or in the local file), and
  // stored by the server. Posted ids read from the settings count as credited only once stored.
  std::vector<std::string> m_postedIds;
  std::vector<std::string> m_storedIds;
};
