// TKControlLayer: shared instance and the popup clean-up.
#include "TKControlLayer.h"

#include "TKGameState.h"
#include "TKMainController.h"
#include "TKPopUpManager.h"

namespace {

TKControlLayer* s_sharedControlLayer = nullptr;

// Popup tags removeAllPopups takes off the HUD, in this order.
constexpr int kRemovedPopUpTags[] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010,
                                     10011, 10012, 10013, 10014, 10015, 10016, 10018, 10019, 10020, 10021,
                                     10022, 10000, 10023, 10024, 10025, 10030};

}  // namespace

TKControlLayer* TKControlLayer::sharedControlLayer() {
  if (!s_sharedControlLayer) s_sharedControlLayer = engine::createAutoreleased<TKControlLayer>();
  return s_sharedControlLayer;
}

TKControlLayer::~TKControlLayer() {
  if (s_sharedControlLayer == this) s_sharedControlLayer = nullptr;
}

void TKControlLayer::removeAllPopups() {
  if (TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager()) manager->removeAllPopUps();
  if (TKMainController* controller = TKMainController::getMainController()) controller->hideAttributeWindow();
  for (int tag : kRemovedPopUpTags) {
    while (getChildByTag(tag)) removeChildByTag(tag, true);
  }
}
