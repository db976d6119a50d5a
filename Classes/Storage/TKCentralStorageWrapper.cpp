// TKCentralStorageWrapper: routing, capacity, the full message and the goods effects.
#include "TKCentralStorageWrapper.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "TKBarnManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Common/TKObjectTypes.h"
#include "TKStorageItemModel.h"
#include "TKStorageManager.h"
#include "TKStorageType.h"
#include "Classes/TKControlLayer/TKUIDrop.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/Director.h"

namespace {

// Every operation starts from a goods key: its catalogue row gives a storage type, and the type
// picks the manager that holds the numbers and the storage id passed along when adding. Plain
// adding skips the space test, while the checking methods compare free space first and raise the
// full message. Icons are started only after the stock change has been tried, and they never alter
// a count themselves. This pointer holds the one shared wrapper.
TKCentralStorageWrapper* s_instance = nullptr;

// Gives null both for an unknown key and for a row of another class; storageTypeOf turns that null
// into type 0, for which managerFor has no manager.
TKVGStorageOperationProduct* rowFor(const std::string& key) {
  return dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key));
}

// The manager and storage id of a storage type; none for other types.
TKStorageBaseManager* managerFor(int storageType) {
  if (storageType == kGStorageTypeBarn) return TKBarnManager::sharedBarnManager();
  if (storageType == kGStorageTypeSilo) return TKStorageManager::sharedStorageManager();
  return nullptr;
}

// Every type but the barn gets the silo id, so callers must ask managerFor first and stop when it
// returns null.
const char* storageIdFor(int storageType) {
  return storageType == kGStorageTypeBarn ? TKCentralStorageWrapper::kBarnStorageId
                                           : TKCentralStorageWrapper::kSiloStorageId;
}

int storageTypeOf(TKVGStorageOperationProduct* row) { return row ? row->getStorageType() : 0; }

// Here the fallback is the barn: every type other than the silo flies there.
kBezierEffectType targetFor(int storageType) {
  return storageType == kGStorageTypeSilo ? kBezierEffectTypeSilo : kBezierEffectTypeBarn;
}

bool isOrigin(const engine::Point& at) { return at.x == 0 && at.y == 0; }

}  // namespace

TKCentralStorageWrapper* TKCentralStorageWrapper::sharedStorageWrapper() {
  if (!s_instance) s_instance = new TKCentralStorageWrapper();
  return s_instance;
}

void TKCentralStorageWrapper::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  // Needed even though the destructor clears the pointer too: if someone else still holds a
  // reference, the release above does not destroy the wrapper, and the next access must build a
  // new one.
  s_instance = nullptr;
}

TKCentralStorageWrapper::~TKCentralStorageWrapper() {
  // A wrapper that outlives a purge may be destroyed after its successor was made; the comparison
  // keeps it from clearing the successor's pointer.
  if (s_instance == this) s_instance = nullptr;
}

bool TKCentralStorageWrapper::addItem(const std::string& key, int32_t count) {
  if (count < 1) return false;
  const int type = storageTypeOf(rowFor(key));
  TKStorageBaseManager* manager = managerFor(type);
  // Goods of neither building count as success here, whereas checkAndAddItem answers false for
  // them.
  if (!manager) return true;
  return manager->addItem(key, count, storageIdFor(type));
}

bool TKCentralStorageWrapper::addItem(const std::string& key, int32_t count, const engine::Point& at, bool animate,
                                      float delay) {
  // A refused add ends here, so no icons fly for goods that were not accepted.
  if (!addItem(key, count)) return false;
  if (animate) {
    TKVGStorageOperationProduct* row = rowFor(key);
    playAnimation(row, count, at, targetFor(storageTypeOf(row)), delay);
  }
  return true;
}

bool TKCentralStorageWrapper::checkCapacityForItem(const std::string& key, int32_t count, const engine::Point& at) {
  if (count < 1) return false;
  const int type = storageTypeOf(rowFor(key));
  TKStorageBaseManager* manager = managerFor(type);
  if (!manager) return false;
  // An exact fit passes: with 5 places free, a count of 5 is accepted and a count of 6 brings the
  // full message.
  if (manager->getAvailableStorageCount() >= count) return true;
  showAddItemErrorDialogue(type, at, key);
  return false;
}

bool TKCentralStorageWrapper::checkAndAddItem(const std::string& key, int32_t count, const engine::Point& at,
                                              bool animate) {
  if (count < 1) return false;
  TKVGStorageOperationProduct* row = rowFor(key);
  const int type = storageTypeOf(row);
  TKStorageBaseManager* manager = managerFor(type);
  if (!manager) return false;
  if (manager->getAvailableStorageCount() < count) {
    showAddItemErrorDialogue(type, at, key);
    return false;
  }
  // The manager can still refuse after the space test has passed; then the answer is false with
  // neither icons nor a full message.
  if (!manager->addItem(key, count, storageIdFor(type))) return false;
  if (animate) playAnimation(row, count, at, targetFor(type), kCheckAndAddDelay);
  return true;
}

void TKCentralStorageWrapper::playAnimation(TKVGStorageOperationProduct* product, int32_t count,
                                            const engine::Point& at, kBezierEffectType target, float delay) {
  // The product is null when the key had no usable row, so the overload that takes a key may pass
  // its lookup on unchecked.
  if (count < 1 || !product) return;
  const std::string icon = VGLoadUtil::getResourcePath(product, product->getResourceCheckPath(1));
  // The layer releases itself when its icon has landed.
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(at, count, target, icon, delay);
}

void TKCentralStorageWrapper::playAnimation(const std::string& key, int32_t count, const engine::Point& at,
                                            bool /*ignored*/, float delay, bool addFirst) {
  if (count < 1) return;
  TKVGStorageOperationProduct* row = rowFor(key);
  const int type = storageTypeOf(row);
  if (addFirst) {
    if (TKStorageBaseManager* manager = managerFor(type)) manager->addItem(key, count, storageIdFor(type));
  }
  playAnimation(row, count, at, targetFor(type), delay);
}

bool TKCentralStorageWrapper::consumeItemForKey(const std::string& key, int32_t count, const engine::Point& at) {
  TKStorageBaseManager* manager = managerFor(storageTypeOf(rowFor(key)));
  // The manager decides whether enough is there; on a refusal nothing falls on screen and the
  // caller gets false.
  if (!manager || !manager->consumeItemForKey(key, count)) return false;
  if (!isOrigin(at)) {
    if (TKUIDrop* drop = TKUIDrop::createN(TKUtil::getThumnailImagePath(key))) {
      drop->consumedItemsAnimation(count, at);
      // Gives up the reference from createN once the animation has been started; a null drop only
      // skips the effect, as the goods are already taken.
      drop->release();
    }
  }
  return true;
}

int32_t TKCentralStorageWrapper::getCountForKey(const std::string& key) {
  TKVGStorageOperationProduct* row = rowFor(key);
  // A missing row must be told apart from an empty stock: -99 fails even a test against a need of
  // 0, which a count of 0 would pass.
  if (!row) return kNoRowCount;
  TKStorageBaseManager* manager = managerFor(row->getStorageType());
  return manager ? manager->getCountForKey(key) : 0;
}

void TKCentralStorageWrapper::showAddItemErrorDialogue(int storageType, const engine::Point& /*at*/,
                                                       const std::string& key) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr;
  if (selected && selected->getObjectType() == kObjectTypeMaker) {
    TKControlLayer* hud = TKControlLayer::existingControlLayer();
    engine::Node* container = hud ? hud->getContainerNode() : nullptr;
    // One bubble at a time: while it is still on screen, further failures return here and so skip
    // the analytics event as well.
    if (container && container->getChildByTag(TKMainController::kBubbleLabelTag)) return;
    std::string text;
    KWLocaleManager* locale = KWLocaleManager::sharedInstance();
    if (storageType == kGStorageTypeBarn) text = locale->getValueForKey("BARN_FULL_BUBBLE_MESSAGE");
    if (storageType == kGStorageTypeSilo) text = locale->getValueForKey("SILO_FULL_BUBBLE_MESSAGE");
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The window's centre, but never below 480 across and 310 up: an 800 by 600 window gives (480,
    // 310) instead of (400, 300), while 1136 by 640 keeps its centre (568, 320).
    const engine::Point position(std::max(window.width / 2, 480.0f), std::max(window.height / 2, 310.0f));
    controller->addBubbleLabel(text, position, 0, 220, true, engine::Color3B(255, 255, 255), false);
  } else if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->openStorageFullPanel(storageType);
  }
  // Everything but the barn is logged as the silo; the calls from the checking methods pass only
  // those two types, since they stop earlier without a manager.
  const char* event = storageType == kGStorageTypeBarn ? "BARNFULL" : "SILOFULL";
  TKAnalyticsManager::sharedTKAnalyticsManager()->logStorageFullEventId(event, storageType, key);
}

KWArray* TKCentralStorageWrapper::getUnlockedStorageItemModelsTillLevelR(int level, const std::string& storageId) {
  auto* records = new KWArray();
  // Stays null for a storage id that is neither building. The filter lists pairs of store and
  // category: categories 1, 4 and 5 of store 3 for the barn, 2 and 3 for the silo.
  const char* categories = nullptr;
  if (storageId == kBarnStorageId) {
    categories = R"([{"store_key":3,"category_key":1},{"store_key":3,"category_key":4},)"
                 R"({"store_key":3,"category_key":5}])";
  } else if (storageId == kSiloStorageId) {
    categories = R"([{"store_key":3,"category_key":2},{"store_key":3,"category_key":3}])";
  }
  // Early exits return the empty array rather than null, so the caller always has an array to
  // release.
  if (!categories) return records;
  KWRef<KWArray> products = KWRef<KWArray>::adopt(TKUtil::getUnlockedProductsTillLevelR(level, categories));
  if (!products) return records;
  const float version = KWUtil::getBundledVersion();
  for (int i = 0; i < products->count(); ++i) {
    auto* product = dynamic_cast<VGProduct*>(products->getValueAtIndex(i));
    // Skips entries that are not products as well as products whose version range does not admit
    // the running app.
    if (!product || !TKUtil::doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion())) {
      continue;
    }
    // Raises the -99 of a missing row to 0 before the cast below, which would otherwise turn it
    // into 65437.
    const int32_t count = std::max(0, getCountForKey(product->getKey()));
    KWRef<TKStorageItemModel> record = KWRef<TKStorageItemModel>::adopt(
        new TKStorageItemModel(product->getKey(), static_cast<uint16_t>(count), storageId, ""));
    records->addValue(record.get());
  }
  return records;
}
