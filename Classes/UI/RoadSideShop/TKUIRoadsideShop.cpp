// TKUIRoadsideShop: registration with the main controller.
#include "TKUIRoadsideShop.h"

#include "Classes/Main/TKMainController.h"

TKUIRoadsideShop::TKUIRoadsideShop(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kPlacedExtraZ) {
  if (TKMainController* controller = TKMainController::getMainController()) controller->setRoadSideShopUIInstance(this);
}

TKUIRoadsideShop::~TKUIRoadsideShop() {
  TKMainController* controller = TKMainController::getMainController();
  if (controller && controller->getRoadSideShopUIInstance() == this) controller->setRoadSideShopUIInstance(nullptr);
}

void TKUIRoadsideShop::itemsSoldedNotification(KWArray*) { ++m_soldNotifications; }
