// TKOrderTruck: creation.
#include "TKOrderTruck.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/FarmStatsUI/TKFarmStatsManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {
TKOrderTruck* s_truck = nullptr;
// Where the truck parks next to the orders board.
const GridPoint kBoardPoint = makeGridPoint(19, 14);
}  // namespace

TKOrderTruck* TKOrderTruck::create() { return engine::createAutoreleased<TKOrderTruck>(); }

TKOrderTruck* TKOrderTruck::sharedInstance() {
  if (!s_truck) {
    s_truck = create();
    if (s_truck) s_truck->retain();
  }
  return s_truck;
}

void TKOrderTruck::purgeSharedInstance() {
  if (!s_truck) return;
  s_truck->removeFromParentAndCleanup(true);
  s_truck->release();
  s_truck = nullptr;
}

bool TKOrderTruck::init() { return engine::Node::init(); }

void TKOrderTruck::completedAnimationSequenceNamed(const char*) {}

bool TKOrderTruck::handleSingleTouchEvent(GridPoint, const engine::Point& touch) {
  engine::Node* parent = getParent();
  if (!parent || !isVisible()) return false;
  return getBoundingBox().containsPoint(parent->convertToNodeSpace(touch));
}

TKOrderTruck::~TKOrderTruck() = default;

void TKOrderTruck::deliverOrder(float delay) {
  KWLog::log("\n LOG: TKOrderTruck::deliverOrder() called");
  m_deliveries.push_back(delay);
  m_deliveryStats = KWMakeRef<TKFarmStatsManager>();
  m_deliveryStats->postTruckDeliveryToServer();
}

engine::Point TKOrderTruck::getShopPosition() const {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* layer = controller ? controller->getBackgroundTMXLayer() : nullptr;
  return layer ? Settings::getPositionAt(layer, kBoardPoint) : engine::Point(0, 0);
}
