// TKMakerOperationController: collection, recipes, production and construction timers.
#include "TKMakerOperationController.h"

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Farm/TKMakerCCB.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGGoodQuantity.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerOperations.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Construction over, waiting for the tap that completes it.
constexpr int kMakerStateAwaitingTap = 2;

}  // namespace

KWMap* TKMakerOperationController::getOperationItems(bool refresh) {
  auto* maker = dynamic_cast<TKUIMaker*>(selectedObject());
  if (!maker) return nullptr;
  KWArray* outputs = maker->getMakerOutPuts();
  // collectOutput does the collecting, so it stands last in the condition and runs only for a real
  // tap with goods waiting. If it returns false, the tap goes on to open the maker as usual.
  if (outputs && outputs->count() > 0 && !refresh && maker->collectOutput()) {
    SoundManager::sharedSoundManager()->playCollectProductEffect();
    return nullptr;
  }
  if (maker->isConstructionComplete()) {
    if (!refresh && !maker->isRunning() && maker->getAnimationNode()) maker->getAnimationNode()->changeState("Tap");
    // Read again, because the attempt above may have changed the outputs; the select sound plays
    // only when none are left.
    outputs = maker->getMakerOutPuts();
    if (!refresh && (!outputs || outputs->count() == 0)) {
      SoundManager::sharedSoundManager()->playMakerEffect(maker->getobjectModel()->getStoreKey(), "Select");
    }
    populateTimer(maker);
    populateIdleInputItems(maker);
    return getOperationItemsMap();
  }
  if (maker->getState() == kMakerStateAwaitingTap) {
    if (!refresh) maker->constructionComplete(false);
    // Drops the map on a refresh too, so no old items stay behind while the maker waits for its
    // tap.
    dropOperationItems();
    return nullptr;
  }
  populateConstructionTimer(maker);
  return getOperationItemsMap();
}

// Only the head of the queue is timed; the operations behind it do not affect the timer.
void TKMakerOperationController::populateTimer(TKUIMaker* maker) {
  KWArray* queue = maker->getMakerOperations();
  if (!queue || queue->count() == 0) return;
  auto* head = dynamic_cast<TKMakerOperationModel*>(queue->getValueAtIndex(0));
  if (!head) return;
  auto* product = dynamic_cast<TKVGOperationProduct*>(VGObject::getObjectForKey(head->getMetaId()));
  const int32_t processing = product ? product->getProcessingTime() : 0;
  const int32_t start = maker->getStartTime();
  // With 2 seconds left the timer is still written; with 1 left the maker is told to move on.
  if (TKUtil::getRemainingTime(start, processing) > 1) {
    writeTimer(head->getMetaId(), start, processing, kFinishNowText, product ? product->getSpeedUpCost() : 0,
               product ? product->getSpeedUpCurrencyType() : 0);
  } else {
    // Done, or as good as done: the maker moves on instead of showing a timer at 0.
    maker->scheduleMakerOperation();
  }
}

// The ids keep the order of the model's recipe list. Without recipes it returns early and writes
// no inputs at all.
void TKMakerOperationController::populateIdleInputItems(TKUIMaker* maker) {
  TKMaker* model = maker->getMakerModel();
  KWArray* recipes = model ? model->getOperations() : nullptr;
  if (!recipes || recipes->count() == 0) return;
  std::vector<std::string> keys;
  for (KWObject* entry : *recipes) {
    if (auto* recipe = dynamic_cast<TKVGMakerOperations*>(entry)) keys.push_back(recipe->getId());
  }
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  offerItems(keys, inputs.get());
  writeInputs(inputs.get());
}

void TKMakerOperationController::populateConstructionTimer(TKUIMaker* maker) {
  const int32_t creation = maker->getCreationTime();
  const int32_t construction = maker->getConstructionTime();
  // The limit here is 0, not 1 as for production: a maker with 1 second of construction left still
  // shows its timer. Once the time is over, the items are dropped before the maker takes its next
  // step.
  if (TKUtil::getRemainingTime(creation, construction) <= 0) {
    dropOperationItems();
    maker->preConstruction();
    return;
  }
  TKMaker* model = maker->getMakerModel();
  TKVGMakerProduct* row = model ? model->getMetaModel() : nullptr;
  // Construction has its own price in the maker's catalogue row, apart from the speed-up price of
  // a recipe; without a row both values are 0.
  writeTimer(maker->getobjectModel()->getStoreKey(), creation, construction, kFinishNowText,
             row ? row->getConstructionSpeedupCost() : 0, row ? row->getConstructionSpeedupCostType() : 0);
}
