// TKCropOperationController: seeds, the crop cutter or the growth timer of a plow patch.
#include "TKCropOperationController.h"

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

constexpr int kCropStore = 3;
constexpr int kCropCategory = 2;
constexpr const char* kCropCutterImage = "cropCutter.png";

}  // namespace

KWMap* TKCropOperationController::getOperationItems() {
  TKUIObject* object = selectedObject();
  auto* patch = object ? dynamic_cast<TKPllowPatch*>(object->getobjectModel()) : nullptr;
  if (!patch) return getOperationItemsMap();
  // The planted state alone does not mean growing: a patch still in that state with a fully grown
  // crop fails this test and the next one, and so reaches the cutter in the last branch.
  if (patch->getCurrentstate() == kPatchStatePlanted && !patch->isFullyGrown()) {
    populateTimer(patch);
    SoundManager::sharedSoundManager()->playHarvestUIOpenEffect();
  } else if (patch->getCurrentstate() == kPatchStateEmpty) {
    SoundManager::sharedSoundManager()->playHarvestUIOpenEffect();
    populateIdleInputItems();
  } else {
    populateFilledInputItems();
  }
  return getOperationItemsMap();
}

// Gathers the keys of the crop category in level order and leaves it to offerItems to fill the
// input map from them. If the category is not found the key list stays empty, yet the inputs are
// still written.
void TKCropOperationController::populateIdleInputItems() {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  std::vector<std::string> keys;
  auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(kCropStore, kCropCategory));
  if (category && category->getItems()) {
    KWRef<KWArray> all = KWMakeRef<KWArray>();
    // The sorter takes an array, so the values of the category's map are copied into one first.
    for (const auto& entry : *category->getItems()) all->addValue(entry.second);
    // The sorter hands over a reference of its own; adopt takes it without adding another, so the
    // array is released with this scope.
    KWRef<KWArray> sorted = KWRef<KWArray>::adopt(TKUtil::getSortedVgProductsByLevelR(all.get()));
    if (sorted) {
      for (KWObject* entry : *sorted) {
        if (auto* product = dynamic_cast<VGProduct*>(entry)) keys.push_back(product->getKey());
      }
    }
  }
  offerItems(keys, inputs.get());
  writeInputs(inputs.get());
}

void TKCropOperationController::populateFilledInputItems() {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), TKItemKey::kCollect, kCropCutterImage);
  writeInputs(inputs.get());
}

// The patch's harvest time goes in as the timer's start and the crop's processing time as its
// length. Without a crop product the length, price and currency are all 0.
void TKCropOperationController::populateTimer(TKPllowPatch* patch) {
  TKVGCropProduct* crop = patch->getCropProduct();
  writeTimer(patch->getCropKey(), patch->getHarvestTime(), crop ? crop->getProcessingTime() : 0, kGrowInstantlyText,
             crop ? crop->getSpeedUpCost() : 0, crop ? crop->getSpeedUpCurrencyType() : 0);
}
