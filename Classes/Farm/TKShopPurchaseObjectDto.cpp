// TKShopPurchaseObjectDto: the end of the shortage popup for a dropped purchase.
#include "TKShopPurchaseObjectDto.h"

#include "TKMainController.h"
#include "TKUIObject.h"
#include "engine/Ref.h"

void TKShopPurchaseObjectDto::resourceNeededCallback(bool bought, int) {
  TKMainController* controller = TKMainController::getMainController();
  TKUIObject* selected = controller ? controller->getSelectedObject() : nullptr;
  if (!selected) return;
  engine::RefPtr<TKShopPurchaseObjectDto> self = engine::RefPtr<TKShopPurchaseObjectDto>::retain(this);
  if (bought) {
    controller->applyCurrentActionOnTouchesEndAfterMoveAtModelPoint(m_point, true);
    return;
  }
  selected->removeFromParentAndCleanup(true);
  controller->setSelectedObject(nullptr);
  controller->setPurchaseObjInfo(nullptr);
}
