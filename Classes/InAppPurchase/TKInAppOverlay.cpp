// TKInAppOverlay: the product list, the purchase flow, the credits, the forced post and the
// result message. Transaction ids and receipts never reach the log.
#include "TKInAppOverlay.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCTransaction.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Analytics/TKAnalyticsShopManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/TKControlLayer/TKHudIndicator.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "TKInAppOfferModel.h"
#include "TKInAppOffersManager.h"
#include "TKInAppOverlayDelegate.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Main/TKMainController.h"
#include "services/marketing/TKMarketingAPIManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace {

// Takes a currency purchase from the request through the bridge's callbacks to the credit, the
// forced post and the result message. The callbacks that bring an award store the transaction,
// product id or amounts and leave the work to scheduled steps, which credit the player and end in
// forcePostGameState. The reply arrives in tkRequestSucess or tkRequestFailed. All steps share
// m_pendingProductId, the two amounts and m_isPurchaseAward, so they describe one flow at a time;
// m_purchaseAllowed keeps buyItem closed until that flow ends.
KWSharedSlot<TKInAppOverlay> sShared;

// Joins a pack's identifier and its sale rate. configureProducts builds ids with it, getInAppItem
// cuts it off again and creditPack recognises a sale purchase by it, so all three must agree on
// the text.
constexpr const char* kSaleMark = "_sale_";

// Decides two things in this flow: whether a successful purchase goes straight on to its
// consumption, and whether the failure callbacks show a message.
bool onAppleDevice() {
  const engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

// Chooses the crediting route in awardPurchase: updateCurrency when true, updatePurchasesOnSuccess
// otherwise.
bool partnerSdk() { return VGGameConfig::sharedInstance()->isTesseraIntegrated(); }


TKUser* player() { return TKGameState::sharedGameState()->getUser(); }

// May be null, like player(). The award steps then skip the records but still credit the currency.
TKUserState* playerStats() { return TKGameState::sharedGameState()->getUserStats(); }

void credit(int amount, kGPremiumItemType kind, const char* eventName) {
  TKMainController::updateAndLogCurrency(amount, kGArithmaticOperationTypeAdd, kind, eventName);
}

// What the coins and the gems step of a purchase credit and record.
struct CurrencyAward {
  kGPremiumItemType kind;
  const char* eventName;
  // Pointers to members let awardCurrency run one body for both currencies; each award names the
  // matching record methods.
  void (TKUserState::*recordMax)(int32_t);
  void (TKUser::*recordPurchased)(kGArithmaticOperationType, int32_t);
};
const CurrencyAward kCoinsAward = {kGPremiumItemTypeCoins, "INAPPCOINS", &TKUserState::updateMaxPurchasedCoins,
                                   &TKUser::updatePurchasedCoins};
const CurrencyAward kGemsAward = {kGPremiumItemTypeGems, "INAPPGEMS", &TKUserState::updateMaxPurchasedGems,
                                  &TKUser::updatePurchasedBucks};

void refreshHud() {
  // Asks for an existing layer only, so a credit that arrives without a HUD does not create one.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

// Fills the map with the category's packs keyed by bundle identifier.
void fillFromCategory(KWMap* map, VGStore* store, int categoryId) {
  KWMapI* items = store->getItemsForCategory(categoryId);
  // A missing category leaves the map as it was, which is empty when called from
  // populateInAppItems.
  if (!items) return;
  for (const auto& entry : *items) {
    // Entries of another kind give null here and are left out, so the map holds nothing but packs.
    auto* item = dynamic_cast<TKVGInAppItem*>(entry.second);
    if (item) map->setKeyValue(item->getBundleIdentifier(), item);
  }
}

void addProductId(KWArray* ids, const std::string& id) { ids->addValue(KWMakeRef<KWString>(id).get()); }

// The amount with the offer's bonus rate added.
int withBonus(int amount, TKInAppOfferModel* offer) {
  return TKUtil::wholeNumber(TKUtil::getInAppBonusAmount(static_cast<float>(amount), offer->getOfferRate()));
}

// The settings keys of the credited, unreported purchase ids (lists of texts).
constexpr const char* kPostedIdsKey = "inapp_posted_ids";
constexpr const char* kStoredIdsKey = "inapp_stored_ids";

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void addOnce(std::vector<std::string>& ids, const std::string& id) {
  if (!contains(ids, id)) ids.push_back(id);
}

// A missing key or another kind of value reads as no ids.
std::vector<std::string> readIds(const char* key) {
  std::vector<std::string> ids;
  const KWArray* stored = KWUserDefaults::sharedInstance()->getArrayForKey(key);
  for (int i = 0; stored && i < stored->count(); ++i) {
    const std::string id = stored->getStringValueAtIndex(i, "");
    if (!id.empty()) addOnce(ids, id);
  }
  return ids;
}

void writeIds(const char* key, const std::vector<std::string>& ids) {
  KWRef<KWArray> list = KWMakeRef<KWArray>();
  for (const std::string& id : ids) addProductId(list.get(), id);
  KWUserDefaults::sharedInstance()->setKeyValue(key, list.get());
}

}  // namespace

// The order inside the factory matters: configureProducts takes its ids from the maps that
// populateInAppItems fills, and would register nothing if it ran first.
TKInAppOverlay* TKInAppOverlay::sharedInstance() {
  return sShared.get([] {
    auto* overlay = new TKInAppOverlay();
    overlay->populateInAppItems();
    overlay->configureProducts();
    return overlay;
  });
}

TKInAppOverlay* TKInAppOverlay::existingInstance() { return sShared.existing(); }

void TKInAppOverlay::purgeSharedInstance() {
  // Looks for an existing overlay only, so a purge without one does not build the catalogue just
  // to drop it.
  TKInAppOverlay* overlay = sShared.existing();
  if (!overlay) return;
  sShared.forget(overlay);
  overlay->release();
}

TKInAppOverlay::TKInAppOverlay()
    : m_transactionIds(KWMakeRef<KWArray>()),
      m_coinItems(KWMakeRef<KWMap>()),
      m_gemItems(KWMakeRef<KWMap>()),
      m_charityItems(KWMakeRef<KWMap>()) {
  loadStoredCredits();
}

TKInAppOverlay::~TKInAppOverlay() {
  // Steps may still be queued with this object as their target and must not run after it is gone.
  // The scheduler is fetched only if it exists, so the destructor does not create one.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  if (m_indicator) m_indicator->dismiss();
}

// ---- catalogue ----

void TKInAppOverlay::populateInAppItems() {
  ++m_populateCount;
  // The maps are emptied before the store is looked up. If the lookup fails they stay empty, and
  // getInAppItem finds no pack of an earlier catalogue.
  for (KWMap* map : {m_coinItems.get(), m_gemItems.get(), m_charityItems.get()}) {
    if (map->count() > 0) map->emptyMap();
  }
  auto* store = dynamic_cast<VGStore*>(VGObject::getObjectForKey(std::to_string(kInAppStoreId)));
  if (!store || !store->getCategories() || store->getCategories()->count() == 0) {
    KWLog::log("\n LOG: TKInAppOverlay:: the in-app store is not in the catalogue");
    return;
  }
  // By category id: a store with fewer categories simply has no packs of the missing kinds.
  fillFromCategory(m_coinItems.get(), store, kCoinsCategoryId);
  fillFromCategory(m_gemItems.get(), store, kGemsCategoryId);
  fillFromCategory(m_charityItems.get(), store, kCharityCategoryId);
}

// Registers each pack under its plain identifier and once more for each sale rate. A pack "gems5"
// with the sale rates 0 and 20 gives "gems5" and "gems5_sale_20"; the rate 0 adds nothing.
void TKInAppOverlay::configureProducts() {
  // adopt takes over the reference from new, so the array is released when the method returns.
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(new KWArray());
  for (KWMap* map : {m_coinItems.get(), m_gemItems.get(), m_charityItems.get()}) {
    for (const auto& entry : *map) {
      if (entry.first.empty()) continue;
      addProductId(ids.get(), entry.first.str());
      auto* item = dynamic_cast<TKVGInAppItem*>(entry.second);
      KWArray* skus = item ? item->getAvailableSaleSku() : nullptr;
      for (int i = 0; skus && i < skus->count(); ++i) {
        // An entry that cannot be read as a number falls back to 0, which the next line filters
        // out.
        const int rate = skus->getIntValueAtIndex(i, 0);
        if (rate > 0) addProductId(ids.get(), entry.first + kSaleMark + std::to_string(rate));
      }
    }
  }
  KWInAppCWrapper::sharedInstance()->configureProducts(ids.get());
}

// Reduces a store product id to the pack's key. With the prefix "p.", the id "p.gems5_sale_20"
// first becomes "gems5_sale_20" and then "gems5", which is looked up among coins, gems and charity
// in that order. Null means that no map has the key.
TKVGInAppItem* TKInAppOverlay::getInAppItem(const std::string& productId) const {
  std::string id = productId;
  if (!m_bundlePrefix.empty()) {
    // Whatever stands before the last occurrence of the prefix is cut off along with it.
    const size_t prefix = id.rfind(m_bundlePrefix);
    if (prefix != std::string::npos) id = id.substr(prefix + m_bundlePrefix.size());
  }
  const size_t sale = id.rfind(kSaleMark);
  if (sale != std::string::npos) id = id.substr(0, sale);
  for (KWMap* map : {m_coinItems.get(), m_gemItems.get(), m_charityItems.get()}) {
    if (auto* item = dynamic_cast<TKVGInAppItem*>(map->getValueForKey(id))) return item;
  }
  return nullptr;
}

// ---- requests ----

void TKInAppOverlay::buyItem(const std::string& productId, TKInAppOverlayDelegate* requester) {
  // A refused request is answered through its own requester, and m_delegate stays untouched, so a
  // flow that is already open keeps reporting to the one that started it.
  if (KWUtil::isSimulator() || !m_purchaseAllowed) {
    KWLog::log("\n LOG: TKInAppOverlay:: purchase of %s refused: another one is open", productId.c_str());
    if (requester) requester->inAppFailedForIdentifier();
    return;
  }
  // The flow's state is complete before the bridge is called, so a callback made from inside that
  // call already finds the right requester and product.
  m_purchaseAllowed = false;
  m_delegate = requester;
  m_pendingProductId = productId;
  KWInAppCWrapper::sharedInstance()->buyProductWithIdentifier(productId, this);
}

void TKInAppOverlay::consumeAllPendingPurchases() {
  ++m_consumeCount;
  // Drops the transaction of an earlier flow; the callbacks for the consumed items set their own.
  setCurrentTransaction(nullptr);
  m_isPurchaseAward = false;
  KWInAppCWrapper::sharedInstance()->consumePendingItems(this);
}

void TKInAppOverlay::awardFreeCurrency(int coins, int gems, const std::string& message) {
  m_gemsToAward = gems;
  m_coinsToAward = coins;
  m_displayMessage = message;
  m_isPurchaseAward = false;
  // Free currency names no pack: nothing of an earlier purchase is reported again.
  m_pendingProductId.clear();
  // A delay of 0 still goes through the scheduler, so the credit does not happen inside the
  // caller's own call.
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updateCurrency), 0.0f);
}

// Wraps each id in a map of its own under "transaction_id". The list itself is not emptied here:
// that waits for tkRequestSucess, so ids from a failed post are returned again next time. The
// caller releases the array.
KWArray* TKInAppOverlay::getAuthenticatedTransactionIdsArrayR() const {
  auto* out = new KWArray();
  for (int i = 0; i < m_transactionIds->count(); ++i) {
    KWRef<KWMap> entry = KWRef<KWMap>::adopt(new KWMap());
    entry->setKeyValue("transaction_id", KWMakeRef<KWString>(m_transactionIds->getStringValueAtIndex(i, "")).get());
    out->addValue(entry.get());
  }
  return out;
}

// Uses the product id helper because both lists hold plain boxed strings.
void TKInAppOverlay::addAuthenticatedTransactionId(const std::string& id) { addProductId(m_transactionIds.get(), id); }

int TKInAppOverlay::getAuthenticatedTransactionIdCount() const { return m_transactionIds->count(); }

bool TKInAppOverlay::hasAuthenticatedTransactionId(const std::string& id) const {
  for (int i = 0; i < m_transactionIds->count(); ++i)
    if (m_transactionIds->getStringValueAtIndex(i, "") == id) return true;
  return false;
}

// ---- credited ids across a restart ----

void TKInAppOverlay::loadStoredCredits() {
  m_storedIds = readIds(kStoredIdsKey);
  for (const std::string& id : m_storedIds)
    if (!hasAuthenticatedTransactionId(id)) addAuthenticatedTransactionId(id);
  // Posted by an earlier run: credited only if the start-up post of the local file stores them.
  m_postedIds = readIds(kPostedIdsKey);
}

void TKInAppOverlay::writeStoredCredits(bool now) const {
  writeIds(kPostedIdsKey, m_postedIds);
  writeIds(kStoredIdsKey, m_storedIds);
  KWUserDefaults* settings = KWUserDefaults::sharedInstance();
  settings->persist();
  if (now && !settings->flush()) KWLog::log("\n LOG: TKInAppOverlay:: could not store the posted purchases");
}

void TKInAppOverlay::creditsPosted() {
  int count = m_transactionIds->count();
  // The purchase whose credit has not run yet is not in this body.
  if (m_creditPending && count > 0) --count;
  bool added = false;
  for (int i = 0; i < count; ++i) {
    const std::string id = m_transactionIds->getStringValueAtIndex(i, "");
    if (id.empty() || contains(m_postedIds, id) || contains(m_storedIds, id)) continue;
    m_postedIds.push_back(id);
    added = true;
  }
  if (added) writeStoredCredits(true);
}

void TKInAppOverlay::creditsStored() {
  bool moved = false;
  for (auto it = m_postedIds.begin(); it != m_postedIds.end();) {
    if (!hasAuthenticatedTransactionId(*it)) {
      ++it;
      continue;
    }
    addOnce(m_storedIds, *it);
    it = m_postedIds.erase(it);
    moved = true;
  }
  if (moved) writeStoredCredits(false);
}

void TKInAppOverlay::leftoverGameStateStored() {
  if (TKInAppOverlay* overlay = existingInstance()) {
    overlay->settleLeftover(true);
    return;
  }
  const std::vector<std::string> posted = readIds(kPostedIdsKey);
  if (posted.empty()) return;
  std::vector<std::string> stored = readIds(kStoredIdsKey);
  for (const std::string& id : posted) addOnce(stored, id);
  writeIds(kStoredIdsKey, stored);
  writeIds(kPostedIdsKey, {});
  KWUserDefaults::sharedInstance()->persist();
  KWUserDefaults::sharedInstance()->flush();
}

void TKInAppOverlay::leftoverGameStateSettled() {
  if (TKInAppOverlay* overlay = existingInstance()) {
    overlay->settleLeftover(false);
    return;
  }
  if (readIds(kPostedIdsKey).empty()) return;
  writeIds(kPostedIdsKey, {});
  KWUserDefaults::sharedInstance()->persist();
}

void TKInAppOverlay::settleLeftover(bool stored) {
  if (m_postedIds.empty()) return;
  for (const std::string& id : m_postedIds) {
    if (stored) {
      addOnce(m_storedIds, id);
      if (!hasAuthenticatedTransactionId(id)) addAuthenticatedTransactionId(id);
      continue;
    }
    for (int i = m_transactionIds->count() - 1; i >= 0; --i)
      if (m_transactionIds->getStringValueAtIndex(i, "") == id) m_transactionIds->deleteValueAtIndex(i);
  }
  m_postedIds.clear();
  writeStoredCredits(stored);
}

void TKInAppOverlay::forgetReportedIds() {
  const bool known = !m_storedIds.empty() || !m_postedIds.empty();
  for (int i = 0; i < m_transactionIds->count(); ++i) {
    const std::string id = m_transactionIds->getStringValueAtIndex(i, "");
    m_postedIds.erase(std::remove(m_postedIds.begin(), m_postedIds.end(), id), m_postedIds.end());
  }
  m_storedIds.clear();
  m_transactionIds->emptyVector();
  if (known) writeStoredCredits(false);
}

// ---- bridge callbacks ----

void TKInAppOverlay::productsLoadedSuccessfully() { KWLog::log("\n LOG: TKInAppOverlay:: products loaded"); }

void TKInAppOverlay::failedToLoadProducts() {
  hideIndicatorDialog();
  if (onAppleDevice()) scheduleMessage(TKUtil::localisedText("KG_L_INAPP_PRODUCT_LOAD_FAILED"));
  // Purchases reopen at once, even though the message scheduled above has not been shown yet.
  endWithFailure();
}

void TKInAppOverlay::productPurchasedSuccessfully(KWInAppCTransaction* transaction) {
  // The callback arrives with a reference that is given back when this method returns.
  // setCurrentTransaction takes a separate one, which keeps the transaction for the later steps.
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  setCurrentTransaction(transaction);
  // The transaction's product replaces the one buyItem stored, since a purchase can also be
  // reported without a request from this session.
  m_pendingProductId = transaction ? transaction->getProductIdentifier() : "";
  // Elsewhere the bridge reports the consumption itself.
  if (transaction && onAppleDevice()) {
    transaction->retain();  // the reference the next callback takes over
    productConsumedSuccessfully(transaction);
  }
}

void TKInAppOverlay::failedToPurchaseProduct(KWInAppCTransaction* transaction) {
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  // Only state 0 shows the message here, while failedToConsumeProduct shows it for every state
  // except 1. The requester is told of the failure in each case.
  if (transaction && transaction->getTransactionState() == 0 && onAppleDevice())
    scheduleMessage(TKUtil::localisedText("KG_L_INAPP_FAILED_MSG1"));
  endWithFailure();
}

void TKInAppOverlay::productConsumedSuccessfully(KWInAppCTransaction* transaction) {
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  // Set before the step is scheduled: it makes updateCurrency look up the pack and
  // forcePostGameState choose the post that also updates the purchase status.
  m_isPurchaseAward = true;
  setCurrentTransaction(transaction);
  m_pendingProductId = transaction ? transaction->getProductIdentifier() : "";
  m_cycleCompleted = false;
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::awardPurchase), 0.0f);
}

void TKInAppOverlay::failedToConsumeProduct(KWInAppCTransaction* transaction) {
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  // A failure code of 1 is the player's cancel and shows nothing.
  const bool cancelled = transaction && transaction->getTransactionState() == 1;
  if (!cancelled && onAppleDevice()) scheduleMessage(TKUtil::localisedText("KG_L_INAPP_FAILED_MSG1"));
  endWithFailure();
}

void TKInAppOverlay::onAddCoins(int32_t count) {
  // The count waits in the member because the scheduled step takes no argument of its own;
  // awardCurrency sets it back to 0 once it is credited.
  m_coinsToAward = count;
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updateCoins), 0.0f);
}

void TKInAppOverlay::onAddGems(int32_t count) {
  m_gemsToAward = count;
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updateGems), 0.0f);
}

// Takes the amount from the transaction instead of the catalogue. A type containing "Gems" with 50
// sets gems to 50 and coins to 0. Coins are filled only when gems are 0, so the two are never both
// positive.
void TKInAppOverlay::awardCurrency(KWInAppCTransaction* transaction) {
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  setCurrentTransaction(transaction);
  const std::string type = transaction ? transaction->getCurrencyType() : "";
  const int amount = transaction ? transaction->getCurrency() : 0;
  m_pendingProductId = transaction ? transaction->getProductIdentifier() : "";
  m_gemsToAward = type.find("Gems") != std::string::npos ? amount : 0;
  m_coinsToAward = m_gemsToAward == 0 && type.find("Coins") != std::string::npos ? amount : 0;
  m_isPurchaseAward = true;
  m_displayMessage = transaction ? transaction->getDisplayMsg() : "";
  m_cycleCompleted = false;
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::awardPurchase), 0.0f);
}

// Goes straight to updateCurrency and skips awardPurchase, so no transaction id is recorded and
// the catalogue is not consulted for the credit. Any type without "Gems" in it, or no transaction
// at all, is treated as coins.
void TKInAppOverlay::awardFreeCurrency(KWInAppCTransaction* transaction) {
  KWRef<KWInAppCTransaction> own = KWRef<KWInAppCTransaction>::adopt(transaction);
  m_cycleCompleted = false;
  setCurrentTransaction(transaction);
  m_pendingProductId = transaction ? transaction->getProductIdentifier() : "";
  const int amount = transaction ? transaction->getCurrency() : 0;
  if (transaction && transaction->getCurrencyType().find("Gems") != std::string::npos) {
    m_gemsToAward = amount;
    m_coinsToAward = 0;
    TKAnalyticsManager::sharedTKAnalyticsManager()->logTOfferWallGems("MOFFERWALLGEMS", std::to_string(amount));
  } else {
    m_coinsToAward = amount;
    m_gemsToAward = 0;
  }
  m_isPurchaseAward = false;
  m_displayMessage = transaction ? transaction->getDisplayMsg() : "";
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updateCurrency), 0.0f);
}

void TKInAppOverlay::inAppShowProgress() { showIndicatorDialog(); }

void TKInAppOverlay::inAppHideProgress() { hideIndicatorDialog(); }

void TKInAppOverlay::inAppFlowStarted() {
  // The trip to the store's screens and back must not reload the game.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKInAppOverlay::inAppFlowEnded() { scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::logFlowEnded), 0.0f); }

void TKInAppOverlay::logFlowEnded(float) { KWLog::log("\n LOG: TKInAppOverlay:: purchase flow ended"); }

// Sets the text that getInAppItem cuts from the front of a product id. An empty text turns the
// cutting off.
void TKInAppOverlay::setBundleString(const std::string& text) { m_bundlePrefix = text; }

// ---- award steps ----

void TKInAppOverlay::awardPurchase(float) {
  m_reportedAgain = false;
  // A product the catalogue does not know cannot be credited: its transaction stays pending at
  // the store, so it is awarded again once the catalogue names it.
  if (m_pendingProductId.find(',') == std::string::npos && !getInAppItem(m_pendingProductId)) {
    KWLog::log("\n LOG: TKInAppOverlay:: purchased product %s is not in the catalogue", m_pendingProductId.c_str());
    endWithFailure();
    return;
  }
  if (m_currentTransaction) {
    std::string id = m_currentTransaction->getOrderId();
    // The store reports a purchase again while its buy is not finished (its post failed): it is
    // credited already and only waits to be reported, so it goes to the post without a credit.
    if (!id.empty() && hasAuthenticatedTransactionId(id)) {
      KWLog::log("\n LOG: TKInAppOverlay:: purchase of %s is credited already", m_pendingProductId.c_str());
      m_coinsToAward = 0;
      m_gemsToAward = 0;
      m_displayMessage.clear();
      m_reportedAgain = true;
      scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), 0.0f);
      return;
    }
    if (id.empty()) {
      TKUser* user = player();
      id = std::to_string(m_currentTransaction->getTransactionTimeStamp()) + "." + (user ? user->getUserId() : "");
    }
    addAuthenticatedTransactionId(id);
    m_creditPending = true;
  }
  if (partnerSdk()) {
    scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updateCurrency), kPartnerCreditDelay);
  } else {
    scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::updatePurchasesOnSuccess), 0.0f);
  }
}

void TKInAppOverlay::updateCurrency(float) {
  TKGameState::sharedGameState()->stopPosting();
  int amount = 0;
  kGPremiumItemType kind = kGPremiumItemTypeCoins;
  TKUserState* stats = playerStats();
  TKUser* user = player();
  if (m_isPurchaseAward) {
    if (TKVGInAppItem* item = getInAppItem(m_pendingProductId)) {
      kind = static_cast<kGPremiumItemType>(item->getPremiumItemType());
      KWRef<TKInAppOfferModel> offer =
          KWRef<TKInAppOfferModel>::adopt(TKInAppOffersManager::sharedInstance()->getOfferDataForInAppItemR(item));
      const bool bonus = offer->getOfferType() == kInAppOfferTypeBonus;
      if (kind == kGPremiumItemTypeCoins && m_coinsToAward > 0) {
        if (stats) stats->updateMaxPurchasedCoins(m_coinsToAward);
        if (bonus) m_coinsToAward = withBonus(m_coinsToAward, offer.get());
        if (user) user->updatePurchasedCoins(kGArithmaticOperationTypeAdd, m_coinsToAward);
        amount = m_coinsToAward;
      } else if (kind == kGPremiumItemTypeGems && m_gemsToAward > 0) {
        if (stats) stats->updateMaxPurchasedGems(m_gemsToAward);
        if (bonus) m_gemsToAward = withBonus(m_gemsToAward, offer.get());
        if (user) user->updatePurchasedBucks(kGArithmaticOperationTypeAdd, m_gemsToAward);
        amount = m_gemsToAward;
      } else if (kind == kGPremiumItemTypeGemsToo) {
        if (item->getPoints() > 0) {
          if (stats) stats->updateMaxPurchasedGems(item->getPoints());
          m_gemsToAward = item->getPoints();
          if (user) user->updatePurchasedBucks(kGArithmaticOperationTypeAdd, m_gemsToAward);
          amount = m_gemsToAward;
        }
        addRewardedItems(item);
      }
    }
  } else if (m_gemsToAward > 0) {
    amount = m_gemsToAward;
    kind = kGPremiumItemTypeGems;
  } else if (m_coinsToAward > 0) {
    amount = m_coinsToAward;
  }
  credit(amount, kind, kind == kGPremiumItemTypeCoins ? "INAPPCOINS" : "INAPPGEMS");
  if (m_isPurchaseAward) m_creditPending = false;
  afterCredit();
  refreshHud();
  TKGameState::sharedGameState()->resumePosting();
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), 0.0f);
}

void TKInAppOverlay::addRewardedItems(TKVGInAppItem* item) {
  KWArray* keys = item->getRewardedItems();
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  // A bundle without a list adds nothing. The store event is logged once, at the first entry,
  // however many items follow.
  for (int i = 0; keys && i < keys->count(); ++i) {
    if (i == 0)
      TKAnalyticsShopManager::sharedTKAnalyticsShopManager()->logCharityStoreEvent(item->getBundleIdentifier(),
                                                                                item->getDefaultPrice());
    const std::string key = keys->getStringValueAtIndex(i, "");
    // Adds one piece per entry, so a key listed twice is added twice.
    if (inventory && !key.empty()) inventory->addItemForKey(key, 1, engine::Point(0, 0), true);
  }
}

int TKInAppOverlay::creditPack(TKVGInAppItem* item, bool bonusOnSale, bool recordAmount) {
  KWRef<TKInAppOfferModel> offer =
      KWRef<TKInAppOfferModel>::adopt(TKInAppOffersManager::sharedInstance()->getOfferDataForInAppItemR(item));
  const int bought = item->getPoints();
  // A pack bought under its sale product is already the offer: it gets no bonus as well.
  const bool bonus = offer->getOfferType() == kInAppOfferTypeBonus &&
                     (bonusOnSale || m_pendingProductId.find(kSaleMark) == std::string::npos);
  const int points = bonus ? withBonus(bought, offer.get()) : bought;
  TKUserState* stats = playerStats();
  TKUser* user = player();
  if (item->getPremiumItemType() == kGPremiumItemTypeCoins) {
    if (stats) stats->updateMaxPurchasedCoins(bought);
    if (recordAmount) m_coinsToAward = points;
    credit(points, kGPremiumItemTypeCoins, "INAPPCOINS");
    if (user) user->updatePurchasedCoins(kGArithmaticOperationTypeAdd, points);
  } else {
    if (stats) stats->updateMaxPurchasedGems(bought);
    if (recordAmount) m_gemsToAward = points;
    credit(points, kGPremiumItemTypeGems, "INAPPGEMS");
    if (user) user->updatePurchasedBucks(kGArithmaticOperationTypeAdd, points);
  }
  // A charity bundle brings its items on every route, not only through the partner SDK.
  if (item->getPremiumItemType() == kGPremiumItemTypeGemsToo) addRewardedItems(item);
  refreshHud();
  return points;
}

void TKInAppOverlay::updatePurchasesOnSuccess(float) {
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  if (m_pendingProductId.find(',') == std::string::npos) {
    if (TKVGInAppItem* item = getInAppItem(m_pendingProductId)) creditPack(item, false, true);
  } else {
    size_t start = 0;
    while (start <= m_pendingProductId.size()) {
      size_t end = m_pendingProductId.find(',', start);
      if (end == std::string::npos) end = m_pendingProductId.size();
      if (TKVGInAppItem* item = getInAppItem(m_pendingProductId.substr(start, end - start)))
        creditPack(item, true, false);
      start = end + 1;
    }
  }
  m_creditPending = false;
  afterCredit();
  state->resumePosting();
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), 0.0f);
}

void TKInAppOverlay::afterCredit() {
  if (m_delegate) m_delegate->inAppSuccessForIdentifierBeforeForcePost();
}

void TKInAppOverlay::updateCoins(float) { awardCurrency(m_coinsToAward, true); }

void TKInAppOverlay::updateGems(float) { awardCurrency(m_gemsToAward, false); }

void TKInAppOverlay::awardCurrency(int& amount, bool coins) {
  // Returns before posting is stopped, so an empty award leaves no hold behind and causes no post.
  if (amount < 1) return;
  const CurrencyAward& award = coins ? kCoinsAward : kGemsAward;
  TKGameState::sharedGameState()->stopPosting();
  if (TKUserState* stats = playerStats()) (stats->*award.recordMax)(amount);
  credit(amount, award.kind, award.eventName);
  if (TKUser* user = player()) (user->*award.recordPurchased)(kGArithmaticOperationTypeAdd, amount);
  refreshHud();
  TKGameState::sharedGameState()->resumePosting();
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), 0.0f);
  // amount refers to the member, so this clears it for the next run. It has to come last, after
  // every use, and it also means that tkRequestSucess finds no amount here and shows no credit
  // message.
  amount = 0;
}

// ---- the forced post ----

void TKInAppOverlay::forcePostGameState(float) {
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // Clears this step's own entry first, as the retry route schedules the same step again.
  scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), this);
  TKGameState* state = TKGameState::sharedGameState();
  TKGameStateHandler* handler = state->getGameStateHandler();
  // A post under way or a hold on posting delays this one. The step comes back through
  // secondRootForForcePostGameState after kPostRetryDelay and checks again, with no limit on the
  // number of tries.
  if (handler->getPostInProgress() || state->isPostingDisabled()) {
    scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::secondRootForForcePostGameState), kPostRetryDelay);
    return;
  }
  if (m_isPurchaseAward) {
    // Passes the overlay as the receiver of the reply, so the flow goes on in tkRequestSucess or
    // tkRequestFailed. Only an award from a purchase uses the variant that updates the purchase
    // status.
    handler->forcePostGameStateAndUpdateInappStatus(this, true);
  } else {
    handler->forcePostGameState(this, true);
  }
}

void TKInAppOverlay::secondRootForForcePostGameState(float) {
  engine::Director::getInstance()->getScheduler()->unscheduleSelector(
      ENGINE_SCHEDULE_SEL(TKInAppOverlay::secondRootForForcePostGameState), this);
  // The wait has its own selector, so forcePostGameState does not have to reschedule itself while
  // it is running.
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::forcePostGameState), 0.0f);
}

void TKInAppOverlay::tkRequestSucess(VGRequestHandler*) {
  // The requester may close while it is told; nothing below needs it afterwards.
  engine::RefPtr<TKInAppOverlay> self = engine::RefPtr<TKInAppOverlay>::retain(this);
  TKVGInAppItem* item = getInAppItem(m_pendingProductId);
  if (m_pendingProductId.find(',') != std::string::npos) {
    // A list of products ends here: the buy is finished, its ids are reported, purchases reopen.
    KWInAppCWrapper::sharedInstance()->finishProductBuy();
    forgetReportedIds();
    m_coinsToAward = 0;
    m_gemsToAward = 0;
    reopenPurchases();
    if (m_delegate) m_delegate->inAppSuccessForIdentifier();
    TKAnalyticsManager::sharedTKAnalyticsManager()->onDeltaPostSuccess();
    return;
  }
  KWInAppCWrapper::sharedInstance()->finishProductBuy();
  if (m_coinsToAward > 0 || m_gemsToAward > 0) {
    if (!m_displayMessage.empty()) {
      m_messageText = m_displayMessage;
    } else {
      const bool gems = m_gemsToAward > 0;
      m_messageText =
          KWLocaleManager::formatText(TKUtil::localisedText("INAPP_CREDIT_MSG"),
                                      {std::to_string(gems ? m_gemsToAward : m_coinsToAward),
                                       TKUtil::localisedText(gems ? "GEMS" : "COINS_TEXT")});
    }
    scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::showMessageDialogAlert), kMessageDelay);
    m_coinsToAward = 0;
    m_gemsToAward = 0;
  } else {
    // Nothing to tell (a bundle without points, an empty award): the flow ends here.
    reopenPurchases();
  }
  // Only a purchase-status post carries the ids; after a plain one they still wait for theirs.
  if (m_isPurchaseAward) forgetReportedIds();
  if (m_delegate) m_delegate->inAppSuccessForIdentifier();
  // Free currency is no purchase: only bought products are reported as such.
  if (item && m_isPurchaseAward && !m_reportedAgain) logPurchase(item);
  TKAnalyticsManager::sharedTKAnalyticsManager()->onDeltaPostSuccess();
}

void TKInAppOverlay::logPurchase(TKVGInAppItem* item) {
  const bool coins = item->getPremiumItemType() == kGPremiumItemTypeCoins;
  const char* eventName = coins ? "INAPPCOINS" : "INAPPGEMS";
  KWRef<TKInAppOfferModel> offer =
      KWRef<TKInAppOfferModel>::adopt(TKInAppOffersManager::sharedInstance()->getOfferDataForInAppItemR(item));
  // A pack on sale is reported at the price for its rate. A bonus changes the amount of currency
  // and not the price, so it uses the default price.
  const float price = offer->getOfferType() == kInAppOfferTypeSale ? item->getOfferValueForRate(offer->getOfferRate())
                                                                    : item->getDefaultPrice();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  if (config->isFiksuIntegrated()) TKMarketingAPIManager::trackFiksuPurchaseEvent(eventName, price, "USD");
  if (config->isMatIntegrated())
    TKMarketingAPIManager::measureMATINAPPAction(eventName, price, m_currentTransaction.get(),
                                                 SLCSocialWrapper::sharedInstance()->getUser());
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  // Charity bundles match neither branch; their store event is logged in addRewardedItems.
  if (coins) {
    analytics->logInApp("INAPPCOINS", item->getBundleIdentifier(), true);
  } else if (item->getPremiumItemType() == kGPremiumItemTypeGems) {
    analytics->logInApp("INAPPGEMS", item->getBundleIdentifier(), false);
  }
}

void TKInAppOverlay::tkRequestFailed(VGRequestHandler*, unsigned int statusCode) {
  // The credit is applied and its transaction ids stay for the next purchase-status post.
  KWLog::log("\n LOG: TKInAppOverlay:: forced post failed with %u", statusCode);
  // No message is scheduled on this path, so purchases have to reopen here.
  endWithFailure();
}

// ---- messages and the indicator ----

void TKInAppOverlay::scheduleMessage(const std::string& text) {
  // There is one place for the text: a second message within the delay replaces the first.
  m_messageText = text;
  scheduleStep(ENGINE_SCHEDULE_SEL(TKInAppOverlay::showMessageDialogAlert), kMessageDelay);
}

void TKInAppOverlay::showMessageDialogAlert(float) {
  const std::string title = TKUtil::localisedText("NETWORK_INFORMATION");
  if (TKAlertLayer* alert = TKAlertLayer::getInstance(title.c_str(), m_messageText.c_str(), this)) {
    TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(alert);
  } else {
    KWLog::log("\n LOG: TKInAppOverlay:: no alert to show the result");
  }
  // Cleared so that the next award without a text of its own gets the generated one.
  m_displayMessage.clear();
  // Reached with or without an alert; otherwise a missing alert would leave buyItem closed.
  reopenPurchases();
}

void TKInAppOverlay::onAlertOkButtonPressed() {
  KWInAppCWrapper* bridge = KWInAppCWrapper::sharedInstance();
  // Closing one result leads on to the next waiting transaction, so several pending purchases are
  // worked through one after another.
  bridge->checkAndAwardNextPendingTransaction();
  if (partnerSdk() || onAppleDevice()) bridge->consumePendingItems(this);
}

void TKInAppOverlay::showIndicatorDialog() {
  if (!TKHudIndicator::show(m_indicator)) KWLog::log("\n LOG: TKInAppOverlay:: no busy indicator to show");
}

void TKInAppOverlay::hideIndicatorDialog() {
  TKHudIndicator::dismiss(m_indicator);
}

// ---- helpers ----

void TKInAppOverlay::scheduleStep(engine::SEL_SCHEDULE step, float delay) {
  // Unpaused: the overlay is never on the stage.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(step, this, 0.0f, 0, delay, false);
}

void TKInAppOverlay::setCurrentTransaction(KWInAppCTransaction* transaction) {
  // Takes a reference of its own and lets go of the previous transaction; null simply clears it.
  m_currentTransaction = KWRef<KWInAppCTransaction>::retain(transaction);
}

// Every way out of a purchase has to pass through here, whether a failure, a finished list, an
// award with nothing to tell or a shown message. A path that misses it leaves buyItem refusing
// requests.
void TKInAppOverlay::reopenPurchases() {
  m_purchaseAllowed = true;
  m_cycleCompleted = true;
}

void TKInAppOverlay::endWithFailure() {
  // Comes before the requester is told, so that it can try again from inside its failure callback.
  reopenPurchases();
  if (m_delegate) m_delegate->inAppFailedForIdentifier();
}
