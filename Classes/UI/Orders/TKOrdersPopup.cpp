// TKOrdersPopup: creation, registration with the orders manager and the selected order.
#include "TKOrdersPopup.h"

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKOrderItemMenuCell.h"
#include "TKOrdersManager.h"

namespace {

TKOrdersManager* ordersManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getOrdersManager() : nullptr;
}

}  // namespace

TKOrdersPopup* TKOrdersPopup::create() { return engine::createAutoreleased<TKOrdersPopup>(); }

TKOrdersPopup::~TKOrdersPopup() {
  TKOrdersManager* orders = ordersManager();
  if (orders && orders->getOrdersPopupRefrence() == this) orders->setOrdersPopupRefrence(nullptr);
}

bool TKOrdersPopup::init() {
  if (!TKLayer::init()) return false;
  if (TKOrdersManager* orders = ordersManager()) orders->setOrdersPopupRefrence(this);
  return true;
}

void TKOrdersPopup::removePopUp() {
  TKOrdersManager* orders = ordersManager();
  if (orders && orders->getOrdersPopupRefrence() == this) orders->setOrdersPopupRefrence(nullptr);
  removeFromParentAndCleanup(true);
}

int TKOrdersPopup::getObjectType() { return kObjectTypeOrder; }

void TKOrdersPopup::resourceNeededCallback(bool bought, int gemsPaid) {
  ++m_resourceCallbacks;
  KWLog::log("\n LOG: TKOrdersPopup:: missing goods offer: bought %d, gems %d", bought ? 1 : 0, gemsPaid);
}

void TKOrdersPopup::completedAnimationSequenceNamed(const char*) {}

void TKOrdersPopup::setSelectedCard(TKOrderItemMenuCell* card) {
  m_selectedCard = engine::WeakPtr<TKOrderItemMenuCell>(card);
}

void TKOrdersPopup::newOrder() {
  TKOrdersManager* orders = ordersManager();
  if (!orders) return;
  m_selectedOrderKey = orders->deletePrevAndGenerateNew(m_selectedOrderKey, m_selectedCard.get(), true);
}
