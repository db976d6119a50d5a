// TKMainController: placing a roadside customer on the farm layer.
#include "TKMainController.h"

#include "Classes/Backend/Models/TKCustomerOrderModel.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKCustomerUI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Node.h"

namespace {

// Where the customer is asked to appear; the customer does not read it.
const engine::Point kCustomerPoint(1200, 0);

}  // namespace

void TKMainController::loadRandomCustomers() {
  if (!m_mainLayer) return;
  engine::Node* carrier = engine::Node::create();
  if (!carrier) return;
  m_mainLayer->addChild(carrier, 0, kCustomerNodeTag);
  KWRef<TKCustomerOrderModel> order = KWMakeRef<TKCustomerOrderModel>();
  TKCustomerUI* customer = TKCustomerUI::create(order.get(), kCustomerPoint);
  if (!customer) return;
  customer->setParentNode(carrier);
  carrier->addChild(customer);
}
