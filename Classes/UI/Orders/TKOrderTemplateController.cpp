// TKOrderTemplateController: batches, single orders, the client pick and the tutorial order.
#include "TKOrderTemplateController.h"

#include "Classes/Backend/Models/TKModelMap.h"
#include "Classes/Backend/Models/TKOrderItemModel.h"
#include "Classes/Backend/Models/TKOrdersModel.h"
#include "Classes/Backend/Models/TKVGOrderClient.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "Classes/Common/TKUtil.h"
#include "TKOrderTemplateManager.h"
#include "TKOrdersManager.h"
#include "virtual_goods/catalogue/VGCategory.h"

namespace {

// Single precision sum times the factor, rounded half up.
int32_t reward(float sum, float factor) {
  // Adding 0.5 before the truncating cast rounds half up for sums of 0 or more: a sum of 7 at
  // factor 1.5 is 10.5 and gives 11, while 3 at 1.5 is 4.5 and gives 5.
  return static_cast<int32_t>(static_cast<double>(sum * factor) + 0.5);
}

// The order line of a count of goods; none when it does not read.
KWRef<TKOrderItemModel> orderLine(const std::string& key, int32_t count) {
  // release() hands the builder's map over, and adopt takes that one reference, so the map goes
  // away with this scope once populate has read it.
  KWRef<KWMap> line = KWRef<KWMap>::adopt(TKModelMap().text("meta_id", key).integer("count", count).release());
  KWRef<TKOrderItemModel> item = KWMakeRef<TKOrderItemModel>();
  if (!item->populate(line.get())) return KWRef<TKOrderItemModel>();
  return item;
}

// Holds for index 0 of a batch only, while the tutorial runs and its shipping step is still open;
// later orders of the same batch are drawn from the tables.
bool firstOrderOfTutorialDue(int index) {
  TKTutorialManager* tutorial = TKTutorialManager::current();
  return index == 0 && tutorial && tutorial->isTutorialActive() && !tutorial->isDone(kTutorialStepShipOrder);
}

}  // namespace

// Gathers what the orders of a batch share (tables, kind weights, client rows, level) and lets
// generateNewOrderR draw from it once per order. The caller owns the returned array.
KWArray* TKOrderTemplateController::generateNewOrdersR(int count, bool replacing) {
  KWRef<TKOrderTemplateManager> manager = KWMakeRef<TKOrderTemplateManager>();
  TKGameState* state = TKGameState::sharedGameState();
  TKOrdersManager* orders = state->getOrdersManager();
  KWMap* board = orders ? orders->getOrdersMap() : nullptr;
  const int level = state->getUser() ? state->getUser()->getLevel() : 1;
  const int limit = TKLevelManager::sharedTKLevelManager()->getOrdersCountForLevel(level);
  // Without a board there is no batch, even when replacing. With a limit of 4 and 4 orders on the
  // board the result is null, unless replacing is set.
  if (!board || (!replacing && board->count() >= limit)) return nullptr;

  // Drawn once, so the orders of this batch have the same number of passes and read the same count
  // range.
  const int kindCount = manager->getRandomProdTypeCountForLevel(level);
  // One map serves the whole batch, and an order removes the kind keys it draws, so a key goes to
  // at most one order. With 5 keys and a kindCount of 2, the third order finds one key left; an
  // order that finds none gets no goods and a reward of 0.
  KWRef<KWMap> kindWeights = KWRef<KWMap>::adopt(manager->getProdTypeConstructedProbMapForLevelR(level, true));
  if (!kindWeights) kindWeights = KWMakeRef<KWMap>();
  auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(kClientStore, kClientCategory));
  KWMapI* rows = category ? category->getItems() : nullptr;
  KWRef<KWArray> clients = KWRef<KWArray>::adopt(rows ? rows->getAllValuesN() : nullptr);
  if (!clients) clients = KWMakeRef<KWArray>();

  auto* batch = new KWArray();
  for (int i = 0; i < count; ++i) {
    // Both branches return a new order, so adopt takes over its first reference and drops it after
    // the array has been given the order.
    KWRef<TKOrdersModel> order = KWRef<TKOrdersModel>::adopt(
        firstOrderOfTutorialDue(i) ? getDefaultOrderForTutorial()
                                   : generateNewOrderR(manager.get(), clients.get(), kindCount, kindWeights.get(), level));
    batch->addValue(order.get());
  }
  return batch;
}

// Clients whose key is among those on the board are skipped, and the rest get weight 1 each. The
// result is lent by the clients array, so it must not be released here or by the caller.
TKVGOrderClient* TKOrderTemplateController::getRamdomClientFromArray(TKOrderTemplateManager* manager, KWArray* clients) {
  TKOrdersManager* orders = TKGameState::sharedGameState()->getOrdersManager();
  KWRef<KWMap> taken = KWRef<KWMap>::adopt(orders ? orders->getFilledPosClientsMapR() : nullptr);
  KWRef<KWMap> candidates = KWMakeRef<KWMap>();
  KWRef<KWMap> byId = KWMakeRef<KWMap>();
  // Without a map of taken clients the loop does not run, which leaves no candidates and leads to
  // the first row below.
  for (int i = 0; taken && clients && i < clients->count(); ++i) {
    auto* client = dynamic_cast<TKVGOrderClient*>(clients->getValueAtIndex(i));
    if (!client || taken->getValueForKey(client->getKey())) continue;
    const std::string id = std::to_string(client->getID());
    candidates->setKeyValue(id, KWMakeRef<KWInt>(1).get());
    byId->setKeyValue(id, client);
  }
  KWLog::log("\n LOG: Q-A Log --- {ORDER CLIENT CHECKING}");
  TKVGOrderClient* client = nullptr;
  // This also covers a board that has taken all the clients: the first row is then used again
  // rather than leaving the order without a client.
  if (candidates->count() == 0) {
    client = clients && clients->count() > 0 ? dynamic_cast<TKVGOrderClient*>(clients->getValueAtIndex(0)) : nullptr;
  } else {
    (void)manager;
    // As each weight is 1, the number of candidates is also the sum of the weights: with 5 free
    // clients each has a chance of 1 in 5.
    const std::string id = TKUtil::getByProbability(candidates.get(), candidates->count());
    client = dynamic_cast<TKVGOrderClient*>(byId->getValueForKey(id));
  }
  KWLog::log("\n LOG: Q-A Log --- {RESULT CLIENT %s}", client ? client->getName().c_str() : "");
  return client;
}

// Looks up or builds the kind's product weights, picks a product and count from them, and changes
// the sums and items only after the checks have passed.
bool TKOrderTemplateController::addLine(TKOrderTemplateManager* manager, KWMap* cache, const std::string& kind,
                                        int kindCount, int level, KWArray* items, float* xpSum, float* coinSum) {
  auto* weights = dynamic_cast<KWMap*>(cache->getValueForKey(kind));
  if (!weights) {
    KWRef<KWMap> made = KWRef<KWMap>::adopt(manager->getProdConstructedProbMapForLevelR(level, kind));
    if (!made) return false;
    // The cache lasts for one order. It is hit when two kind keys shorten to the same kind, such
    // as "CROPS_1" and "CROPS_2"; the second pass then sees the weights without the product
    // already taken.
    cache->setKeyValue(kind, made.get());
    weights = made.get();
  }
  KWRef<KWMap> pick = KWRef<KWMap>::adopt(manager->getRandomProdForLevelAndTypeR(level, kind, kindCount, weights));
  if (!pick || pick->count() == 0) return false;
  const std::string key = pick->begin()->first.str();
  const int count = pick->getIntValueForKey(key, 0);
  auto* product = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key));
  // A count range that gives no goods adds no line.
  if (!product || count < 1) return false;
  // Taking the product out of the cached weights keeps it from appearing on two lines of the same
  // order.
  weights->deleteValueForKey(key);
  KWRef<TKOrderItemModel> item = orderLine(key, count);
  if (!item) return false;
  *xpSum += static_cast<float>(product->getOrderRewardXps() * count);
  *coinSum += static_cast<float>(product->getOrderRewardCoins() * count);
  items->addValue(item.get());
  return true;
}

TKOrdersModel* TKOrderTemplateController::generateNewOrderR(TKOrderTemplateManager* manager, KWArray* clients,
                                                            int kindCount, KWMap* kindWeights, int level) {
  TKVGOrderClient* client = getRamdomClientFromArray(manager, clients);
  const float xpFactor = client ? static_cast<float>(client->getXpMultiplier()) : 1.0f;
  const float coinFactor = client ? static_cast<float>(client->getCoinMultiplier()) : 1.0f;
  const std::string name = client ? client->getName() : "";
  const std::string clientKey = client ? client->getKey() : "";

  float xpSum = 0, coinSum = 0;
  KWRef<KWArray> items = KWMakeRef<KWArray>();
  KWRef<KWMap> cache = KWMakeRef<KWMap>();
  for (int pass = 0; pass < kindCount; ++pass) {
    const std::string kindKey = manager->getRandomKeyFromMap(kindWeights, false);
    if (!kindKey.empty()) kindWeights->deleteValueForKey(kindKey);
    const std::string kind = TKOrderTemplateManager::getChoppedCorrectKey(kindKey);
    addLine(manager, cache.get(), kind, kindCount, level, items.get(), &xpSum, &coinSum);
  }
  int32_t coins = reward(coinSum, coinFactor);
  int32_t xps = reward(xpSum, xpFactor);
  if (items->count() > 0) {
    if (coins < 1) coins = 1;
    if (xps < 1) xps = 1;
  }
  auto* order = new TKOrdersModel();
  order->setCoins(coins);
  order->setXPs(xps);
  order->setOrderItems(items.get());
  order->setPublishTime(TKUtil::serverTime32());
  order->setClientId(name);
  order->setOrderName(name);
  order->setClientMetaId(clientKey);
  return order;
}

TKOrdersModel* TKOrderTemplateController::getDefaultOrderForTutorial() {
  KWRef<KWArray> items = KWMakeRef<KWArray>();
  if (KWRef<TKOrderItemModel> item = orderLine(kTutorialProduct, 1)) items->addValue(item.get());
  auto* order = new TKOrdersModel();
  order->setOrderItems(items.get());
  order->setCoins(kTutorialCoins);
  order->setXPs(kTutorialXps);
  order->setPublishTime(TKUtil::serverTime32());
  order->setClientId("1");
  order->setOrderName(KWLocaleManager::sharedInstance()->getValueForKey("FIRST_ORDER_CLIENT_NAME"));
  return order;
}
