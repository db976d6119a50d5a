// TKTreeOperationController: basket, growth timer, or removal and help of a withered tree.
#include "TKTreeOperationController.h"

#include <string>

#include "Classes/UI/Operations/TKOperation.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Catalogue/FarmObjects/ObstacleOperation.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKHelpModel.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUIObject.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGTreeProduct.h"

namespace {

constexpr const char* kBasketImage = "basket.png";
constexpr const char* kRevivalRequestImage = "help_required.png";
constexpr const char* kRevivalAnnouncementImage = "Social_icon3.png";
// Help statuses of a revival request: not asked yet, asked.
constexpr int kHelpNotAsked = 0;
constexpr int kHelpAsked = 1;

}  // namespace

KWMap* TKTreeOperationController::getOperationItems() {
  TKUIObject* object = selectedObject();
  auto* tree = object ? dynamic_cast<TKTrees*>(object->getobjectModel()) : nullptr;
  // With no selection, or a selected object whose model is not a tree, nothing is written before
  // the map is returned.
  if (!tree) return getOperationItemsMap();
  switch (tree->getState()) {
    case TKTrees::kStateReady:
      populateFullyGrownItems();
      break;
    case TKTrees::kStateGrowing:
      populateTimer(tree);
      break;
    // Catches every state other than ready and growing, so a state added later would show the
    // withered items until it gets its own case.
    default:
      populateWitheredItems(tree);
      break;
  }
  return getOperationItemsMap();
}

void TKTreeOperationController::populateFullyGrownItems() {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  addInput(inputs.get(), TKItemKey::kCollect, kBasketImage);
  writeInputs(inputs.get());
}

void TKTreeOperationController::populateTimer(TKTrees* tree) {
  TKVGTreeProduct* row = tree->getMetaModel();
  // The timer is written even without a catalogue row: the key then comes from the tree, and the
  // growing time, cost and currency fall back to 0.
  writeTimer(row ? row->getKey() : tree->getStoreKey(), tree->getHarvestTime(), row ? row->getGrowingTime() : 0,
             kGrowInstantlyText, row ? row->getSpeedupCost() : 0, row ? row->getSpeedupCurrencyType() : 0);
}

void TKTreeOperationController::populateWitheredItems(TKTrees* tree) {
  KWRef<KWMap> inputs = KWMakeRef<KWMap>();
  TKVGTreeProduct* row = tree->getMetaModel();
  if (ObstacleOperation* removal = row ? row->getWitheredOperation() : nullptr) {
    const std::string tool = removal->getKey();
    addInput(inputs.get(), tool, TKUtil::getThumnailImagePath(tool));
  }
  if (tree->getReviveCount() == 0) {
    TKTreeRevivalManager* revivals = TKGameState::sharedGameState()->getOwnTreeRevivalManager();
    TKHelpModel* request = revivals ? revivals->getTreeRevivalModelByTreeObject(tree) : nullptr;
    const int status = request ? static_cast<int>(request->getHelpStatus()) : kHelpNotAsked;
    if (status == kHelpNotAsked) {
      addInput(inputs.get(), TKOperation::kRevivalRequestKey, kRevivalRequestImage);
    } else if (status == kHelpAsked) {
      addInput(inputs.get(), TKOperation::kRevivalAnnouncementKey, kRevivalAnnouncementImage);
    }
  }
  writeInputs(inputs.get());
}
