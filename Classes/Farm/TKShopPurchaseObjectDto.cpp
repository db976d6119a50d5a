// TKShopPurchaseObjectDto: the end of the shortage popup for a dropped purchase.
#include "TKShopPurchaseObjectDto.h"

#include "Classes/Main/TKMainController.h"
#include "TKUIObject.h"
#include "platform/engine/Ref.h"

// Ends a drop that was waiting for the shortage popup: a paid one is completed at the stored
// point, an unpaid one is taken off the layer, its pending purchase cleared and posting released.
void TKShopPurchaseObjectDto::resourceNeededCallback(bool bought, int) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  // The controller may hold this object as its pending purchase, so clearing that below must not
  // destroy it mid-call.
  engine::RefPtr<TKShopPurchaseObjectDto> self = engine::RefPtr<TKShopPurchaseObjectDto>::retain(this);
  TKUIObject* moving = controller->getMovingObject();
  if (bought) {
    if (moving) controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(m_point, true);
    return;
  }
  if (moving) {
    engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(moving);
    controller->setMovingObject(nullptr);
    moving->removeFromParentAndCleanup(true);
  }
  if (controller->getPurchaseObjInfo() == this) controller->setPurchaseObjInfo(nullptr);
  controller->releaseMovePosting();
}
