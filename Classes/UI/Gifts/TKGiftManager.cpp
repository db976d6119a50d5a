// TKGiftManager: the catalogue list and offers, the box list, buying, the postman's deliveries,
// opening and collecting boxes, and the badge.
#include "TKGiftManager.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Common/TKAssetNames.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Catalogue/Configuration/TKVGGiftCatalogItem.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKPostManUI.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/UI/GiftPopUp/TKGiftBoxAnimation.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/Scene.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "TKVoucherManager.h"

namespace {

constexpr const char* kGiftCategoryKey = "2_9";
constexpr const char* kShopEvent = "GIFTCATALOGSHOP";
constexpr const char* kOpenEvent = "GIFTOPEN";
constexpr const char* kRewardReason = "GIFTREWARDS:";
constexpr const char* kGemIcon = "gem_icon_medium.png";
// Content type of an inventory item; every other type goes to the barn or the silo.
constexpr int kContentTypeInventory = 2;
constexpr float kFlightSeconds = 2.0f;
// Serves two purposes: as a box's location it means the box still waits for the postman, and as
// the result of freeDeliverySpot it means both spots are taken.
constexpr GridPoint kNoSpot{TKGiftModel::kNoCell, TKGiftModel::kNoCell};

TKGridController* farmGrid() {
  TKMainController* controller = TKMainController::getMainController();
  return controller ? controller->getGridController() : nullptr;
}

TKUIObject* farmObjectAt(GridPoint cell) {
  TKGridController* grid = farmGrid();
  // None stands for an empty cell as well as for a missing grid; callers cannot tell the two
  // apart.
  return grid ? grid->getUIObjectAtModelPoint(cell) : nullptr;
}

TKAnalyticsManager* analytics() { return TKAnalyticsManager::sharedTKAnalyticsManager(); }

// The decimal value of a client id; false for anything else or out of range.
bool clientNumber(const std::string& clientId, long& number) {
  // Letting only digits through matters because strtol would also take a sign, leading blanks or
  // trailing text: "-1", " 7" and "12a" are all refused here.
  if (clientId.empty() || clientId.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtol reports an overflow through errno but does not clear it on success, so an old error
  // would otherwise be taken for a new one.
  errno = 0;
  number = std::strtol(clientId.c_str(), nullptr, 10);
  // The upper limit lets getGiftModelMaxCount narrow the number to int without loss.
  return errno == 0 && number <= INT_MAX;
}

// The box of a stored map, or none (logged) when the entry cannot be one.
KWRef<TKGiftModel> storedBox(KWObject* entry) {
  auto* map = dynamic_cast<KWMap*>(entry);
  KWRef<TKGiftModel> box = map ? KWMakeRef<TKGiftModel>(map) : KWRef<TKGiftModel>();
  long number = 0;
  if (!box || box->getMetaId().empty() || !clientNumber(box->getClientId(), number)) {
    KWLog::log("\n LOG: TKGiftManager:: skipped stored gift box %s: no decimal cid or no meta_id",
               map ? map->getStringValueForKey("cid", "").c_str() : "that is no map");
    return KWRef<TKGiftModel>();
  }
  if (box->isDelivered() && TKGridController::isInsideTable(box->getLocation())) return box;
  if (box->getLocation() != kNoSpot) {
    KWLog::log("\n LOG: TKGiftManager:: gift box %s stood off the farm; it waits for a delivery",
               box->getClientId().c_str());
  }
  box->setLocation(kNoSpot);
  return box;
}

kBezierEffectType flightTargetFor(const std::string& itemKey) {
  auto* row = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(itemKey));
  // An item that is no storage product keeps 0 here. Whatever is neither silo nor barn flies to
  // the shop button.
  const int storage = row ? row->getStorageType() : 0;
  if (storage == kGStorageTypeSilo) return kBezierEffectTypeSilo;
  if (storage == kGStorageTypeBarn) return kBezierEffectTypeBarn;
  return kBezierEffectTypeShopButton;
}

}  // namespace

TKGiftManager::TKGiftManager() {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // The same key is read with two defaults. Nothing stored gives no new cards and a count of -1, a
  // stored 0 gives no new cards and 0, and a stored 3 gives new cards and 3.
  m_anyNewGiftCard = defaults->getIntForKey(kVoucherCountKey, 0) != 0;
  m_newGiftCardCount = defaults->getIntForKey(kVoucherCountKey, -1);
  loadGiftMeta();
}

TKGiftManager::~TKGiftManager() = default;

// ---- catalogue ----

void TKGiftManager::loadGiftMeta() {
  // Loaded at most once. If the category cannot be read, m_catalogue stays empty and the next
  // caller tries again, which is why each lookup starts with this method.
  if (m_catalogue) return;
  auto* category = dynamic_cast<VGCategory*>(VGObject::getObjectForKey(kGiftCategoryKey));
  if (!category || !category->getItems()) return;
  KWRef<KWArray> gifts = KWRef<KWArray>::adopt(category->getItems()->getAllValuesN());
  // A category without values still yields a list, so it counts as loaded and is not read again on
  // every call.
  if (!gifts) gifts = KWMakeRef<KWArray>();
  gifts->sort(false);
  m_catalogue = gifts;
}

void TKGiftManager::reloadGiftMeta() {
  // Without the reset, loadGiftMeta would see a loaded catalogue and return at once.
  m_catalogue.reset();
  loadGiftMeta();
}

KWArray* TKGiftManager::getAvailableGiftsR() {
  // The caller owns this array and has to release or adopt it. It is returned empty, never null,
  // when there is no catalogue.
  auto* offers = new KWArray();
  loadGiftMeta();
  if (!m_catalogue) return offers;
  const float version = KWUtil::getBundledVersion();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  for (int i = 0; i < m_catalogue->count(); ++i) {
    auto* gift = dynamic_cast<TKVGGiftCatalogItem*>(m_catalogue->getValueAtIndex(i));
    if (!gift || !TKUtil::doVersionExistsBetween(version, gift->getMinimumVersion(), gift->getMaximumVersion())) continue;
    // The start is included and the end is not: a gift running from 100 to 200 is on offer at 100
    // and at 199, but not at 200. The times are ignored for gifts that are not time based.
    if (gift->isTimeBase() && !(gift->getStartTime() <= now && now < gift->getEndTime())) continue;
    offers->addValue(gift);
  }
  return offers;
}

TKVGGiftCatalogItem* TKGiftManager::getGiftItemForKey(const std::string& key) {
  // Searches the whole catalogue, not just the current offers, so a box can still be opened after
  // its gift's offer has ended.
  loadGiftMeta();
  for (int i = 0; m_catalogue && i < m_catalogue->count(); ++i) {
    auto* gift = dynamic_cast<TKVGGiftCatalogItem*>(m_catalogue->getValueAtIndex(i));
    if (gift && gift->getKey() == key) return gift;
  }
  return nullptr;
}

// ---- boxes ----

bool TKGiftManager::loadFromServer(KWArray* giftBoxes) {
  // The old boxes go first, so a null or empty list from the server leaves none behind.
  m_giftBoxes.reset();
  if (!giftBoxes || giftBoxes->count() == 0) return false;
  KWRef<KWArray> boxes = KWMakeRef<KWArray>();
  // Shared before it is filled, because getGiftModelForKey searches m_giftBoxes: with ids 7, 8, 7
  // the third entry finds the first and is skipped.
  m_giftBoxes = boxes;
  for (int i = 0; i < giftBoxes->count(); ++i) {
    KWRef<TKGiftModel> box = storedBox(giftBoxes->getValueAtIndex(i));
    if (!box) continue;
    int index = -1;
    if (getGiftModelForKey(box->getClientId(), index)) {
      KWLog::log("\n LOG: TKGiftManager:: skipped a repeated gift box %s", box->getClientId().c_str());
      continue;
    }
    boxes->addValue(box.get());
  }
  // True means that the server sent entries, even if each of them was skipped.
  return true;
}

TKGiftModel* TKGiftManager::getGiftModelForKey(const std::string& clientId, int& index) const {
  // The index is valid only until the list changes. It is -1 whenever the result is none.
  index = -1;
  for (int i = 0; m_giftBoxes && i < m_giftBoxes->count(); ++i) {
    auto* box = static_cast<TKGiftModel*>(m_giftBoxes->getValueAtIndex(i));
    if (box->getClientId() != clientId) continue;
    index = i;
    return box;
  }
  return nullptr;
}

int TKGiftManager::getGiftModelMaxCount() const {
  // Takes the highest id, not the number of boxes: with ids 1, 2 and 5 left, the next box gets 6
  // and cannot clash. No boxes give 0, so the first id is 1. Comparing as numbers puts "10" above
  // "9".
  long highest = 0;
  for (int i = 0; m_giftBoxes && i < m_giftBoxes->count(); ++i) {
    long number = 0;
    auto* box = static_cast<TKGiftModel*>(m_giftBoxes->getValueAtIndex(i));
    if (clientNumber(box->getClientId(), number) && number > highest) highest = number;
  }
  return static_cast<int>(highest);
}

// ---- buying ----

void TKGiftManager::handleGiftPurchase(TKVGGiftCatalogItem* gift) {
  if (!gift) return;
  const int highest = getGiftModelMaxCount();
  // One more would overflow the int, so no box is made.
  if (highest == INT_MAX) {
    KWLog::log("\n LOG: TKGiftManager:: no client id left for a gift box");
    return;
  }
  const std::string key = gift->getKey();
  KWRef<TKGiftModel> box = KWMakeRef<TKGiftModel>(std::to_string(highest + 1), key, kNoSpot);
  if (!m_giftBoxes) m_giftBoxes = KWMakeRef<KWArray>();
  analytics()->logForGiftCatalog(kShopEvent, key, "");
  // Has to be in the list before the postman is called, since that search goes through
  // m_giftBoxes.
  m_giftBoxes->addValue(box.get());
  callPostManIfGiftsPending();
}

void TKGiftManager::setPendingGiftItem(TKVGGiftCatalogItem* gift) {
  // Only one gift waits at a time; a later one replaces it.
  m_pendingGift = KWRef<TKVGGiftCatalogItem>::retain(gift);
}

void TKGiftManager::handlePurchaseForPendingGift() {
  if (!m_pendingGift) return;
  KWRef<TKVGGiftCatalogItem> gift = m_pendingGift;
  // Cleared before the purchase, so a second call finds nothing waiting and makes no second box.
  // The local reference keeps the gift alive meanwhile.
  m_pendingGift.reset();
  handleGiftPurchase(gift.get());
}

// ---- delivery ----

GridPoint TKGiftManager::freeDeliverySpot() {
  // The first spot is preferred, and the second is used only while an object stands on the first.
  if (!farmObjectAt(kFirstSpot)) return kFirstSpot;
  if (!farmObjectAt(kSecondSpot)) return kSecondSpot;
  return kNoSpot;
}

void TKGiftManager::callPostManIfGiftsPending() {
  // One trip at a time. A box bought during a trip just stays in the list, and
  // handlePostManLeavingFarm calls here again.
  if (m_postManBusy) return;
  m_placeableGift.reset();
  const GridPoint spot = freeDeliverySpot();
  // Both spots are occupied, so the boxes go on waiting until handleGiftBoxRemoved starts the
  // search again.
  if (spot == kNoSpot) {
    m_postMan.reset();
    return;
  }
  for (int i = 0; m_giftBoxes && i < m_giftBoxes->count(); ++i) {
    auto* box = static_cast<TKGiftModel*>(m_giftBoxes->getValueAtIndex(i));
    if (box->getLocation() != kNoSpot) continue;
    setPlaceAbleGiftModel(box);
    // The cell is written before the postman arrives, so the box no longer counts as waiting in
    // later searches.
    box->updateBoxLocation(spot);
    callPostManToDeliverGifts();
    // A trip carries a single box, the first waiting one in list order.
    return;
  }
}

void TKGiftManager::callPostManToDeliverGifts() {
  m_postManBusy = true;
  m_postMan.reset();
  TKPostManUI* postMan = TKPostManUI::create();
  if (!postMan) return;
  m_postMan = engine::RefPtr<TKPostManUI>::retain(postMan);
  postMan->startComingAnimation();
}

void TKGiftManager::setPlaceAbleGiftModel(TKGiftModel* gift) { m_placeableGift = KWRef<TKGiftModel>::retain(gift); }

void TKGiftManager::placeGiftNearHome() {
  if (!m_placeableGift) return;
  // Forgotten first: placing the box must not find it still on its way.
  KWRef<TKGiftModel> gift = m_placeableGift;
  m_placeableGift.reset();
  TKUIGiftBox::addGiftBoxToGrid(gift.get());
  KWLog::log("\n LOG: TKGiftManager:: gift box %s put down", gift->getClientId().c_str());
}

void TKGiftManager::handlePostManLeavingFarm() {
  // Cleared before the call below, which would otherwise return at once and leave further boxes
  // undelivered.
  m_postManBusy = false;
  m_placeableGift.reset();
  callPostManIfGiftsPending();
}

void TKGiftManager::placeAlreadyRecievedGiftBoxes() {
  if (!m_giftBoxes) return;
  // This is a second reference to the same list, not a copy; it keeps the list alive should
  // m_giftBoxes be replaced during placing.
  KWRef<KWArray> boxes = KWRef<KWArray>::retain(m_giftBoxes.get());
  for (int i = 0; i < boxes->count(); ++i) {
    auto* box = static_cast<TKGiftModel*>(boxes->getValueAtIndex(i));
    if (!box->isDelivered()) continue;
    // Goes through the same slot as a postman's delivery, so placeGiftNearHome serves both ways.
    setPlaceAbleGiftModel(box);
    placeGiftNearHome();
  }
  callPostManIfGiftsPending();
}

// ---- opening and collecting ----

void TKGiftManager::handleGiftBoxTapped(const std::string& clientId) {
  KWLog::log("\n LOG: TKGiftManager:: gift box tapped %s", clientId.c_str());
  int index = -1;
  TKGiftModel* box = getGiftModelForKey(clientId, index);
  if (!box) return;
  // Both values are taken now because deleting the entry below may free the box.
  const std::string metaId = box->getMetaId();
  const GridPoint at = box->getLocation();
  if (!getGiftItemForKey(metaId)) {
    // Kept, so the paid box is not lost while the catalogue lacks its gift.
    KWLog::log("\n LOG: TKGiftManager:: gift box %s names no catalogue gift %s; kept", clientId.c_str(), metaId.c_str());
    if (auto* sprite = dynamic_cast<TKUIGiftBox*>(farmObjectAt(at))) sprite->allowTap();
    return;
  }
  // The box leaves the delta manager and the list before the award, so another tap with this id
  // finds nothing and the content is granted once.
  TKDeltaManager::sharedDeltaManager()->removeObject(box, kObjectTypeGiftBox);
  m_giftBoxes->deleteValueAtIndex(index);
  awardGiftItemForMetaId(metaId, at);
}

void TKGiftManager::awardGiftItemForMetaId(const std::string& metaId, GridPoint at) {
  TKVGGiftCatalogItem* gift = getGiftItemForKey(metaId);
  if (!gift) return;
  const int gems = gift->getGemsAwarded();
  // The content is drawn once and used for the grant, the picture and the remembered values; a
  // second draw could show something other than what was granted.
  KWRef<KWMap> pick = KWRef<KWMap>::adopt(gift->getGiftItemInfoR());
  const int type = pick->getIntValueForKey("type", 0);
  const int quantity = pick->getIntValueForKey("quantity", 0);
  const std::string itemKey = pick->getStringValueForKey("meta_id", "");
  // Three pieces of an item "egg" give "GIFTREWARDS:egg:3".
  const std::string reason = kRewardReason + itemKey + ":" + std::to_string(quantity);
  TKMainController::updateAndLogCurrency(gems, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, reason);
  grantContent(itemKey, type, quantity);
  showOpeningPicture(itemKey, at);
  // Remembered for handleGiftAnimationTapped, which gets only the cell and needs these to launch
  // the icons. By then everything has been credited; the flight is mere show.
  m_lastItemKey = itemKey;
  m_lastGems = gems;
  m_lastQuantity = quantity;
  analytics()->logForGiftCatalog(kOpenEvent, "", itemKey);
}

void TKGiftManager::grantContent(const std::string& itemKey, int type, int quantity) {
  // The gems have been added by the caller already and stay with the player even if there is no
  // content.
  if (itemKey.empty() || quantity <= 0) {
    KWLog::log("\n LOG: TKGiftManager:: the gift held no content to grant (%s, %d)", itemKey.c_str(), quantity);
    return;
  }
  if (type == kContentTypeInventory) {
    TKGameState* state = TKGameState::sharedGameState();
    if (TKInventoryManager* inventory = state->getInventoryManager())
      inventory->addItemForKey(itemKey, quantity, engine::Point(0, 0), true);
    return;
  }
  TKCentralStorageWrapper::sharedStorageWrapper()->addItem(itemKey, quantity);
}

void TKGiftManager::showOpeningPicture(const std::string& itemKey, GridPoint at) {
  TKMainController* controller = TKMainController::getMainController();
  engine::Scene* scene = controller ? controller->getMainScene() : nullptr;
  // Without a scene there is just no picture; the award has been granted before this call.
  if (!scene) return;
  if (TKGiftBoxAnimation* picture = TKGiftBoxAnimation::getInstance(itemKey, at))
    scene->addChild(picture, kZOrderSceneAnimation);
}

void TKGiftManager::handleGiftAnimationTapped(GridPoint at) {
  KWRef<TKGiftManager> self = KWRef<TKGiftManager>::retain(this);
  // The icons start from the object standing on the cell, so they have to be launched before the
  // box is taken off the grid.
  playAwardAnimationEffect(m_lastItemKey, m_lastGems, m_lastQuantity, at);
  removeGiftBoxFromGrid(at);
}

void TKGiftManager::playAwardAnimationEffect(const std::string& itemKey, int gems, int quantity, GridPoint at) {
  const kBezierEffectType target = flightTargetFor(itemKey);
  SoundManager::sharedSoundManager()->playTruckCollectEffect();
  TKUIObject* object = farmObjectAt(at);
  // The sound has played by now; only the icons need the box's position.
  if (!object) return;
  // Each layer releases itself when its icons have landed.
  if (gems > 0) (new TKBezierEffectControlLayer())->createBezierStars(object->getPosition(), gems, kBezierEffectTypeGems, kGemIcon, kFlightSeconds);
  // Gems and items fly separately, each kind in its own layer, and a kind with nothing to show
  // gets none.
  if (quantity > 0) {
    (new TKBezierEffectControlLayer())
        ->createBezierStars(object->getPosition(), quantity, target, TKUtil::getThumnailImagePath(itemKey), kFlightSeconds);
  }
}

void TKGiftManager::removeGiftBoxFromGrid(GridPoint at) {
  // The cell may be empty or hold something else, and only a gift box is removed.
  if (auto* box = dynamic_cast<TKUIGiftBox*>(farmObjectAt(at))) box->removeGiftBoxFromGrid();
}

void TKGiftManager::handleGiftBoxRemoved() {
  KWLog::log("\n LOG: TKGiftManager:: gift box removed");
  // The freed spot may let the next waiting box be delivered.
  callPostManIfGiftsPending();
}

// ---- badge ----

void TKGiftManager::addBlinkingSpriteOnPosition() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  if (auto* shop = dynamic_cast<TKUIFeaturedItem*>(farms ? farms->getFeatureItemForObjectType(kObjectTypeGiftShop) : nullptr))
    shop->showNotificationSprite(true, TKAsset::kBlinkingBadge);
}

void TKGiftManager::removeBlinkingSprite() {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  if (auto* shop = dynamic_cast<TKUIFeaturedItem*>(farms ? farms->getFeatureItemForObjectType(kObjectTypeGiftShop) : nullptr))
    shop->showNotificationSprite(false, TKAsset::kBlinkingBadge);
}
