// TKUIGiftBox: placing the box, its one tap and its removal.
#include "TKUIGiftBox.h"

#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/GameState/TKGameState.h"
#include "TKGiftManager.h"
#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

TKUIGiftBox::TKUIGiftBox(TKGiftModel* gift, const engine::Point& position)
    : TKUIObject(gift, position, kFarmDepthPlaced), m_gift(gift) {
  setImageIsAnimationNode(false);
  engine::Sprite* box = engine::Sprite::create("M_Box_1.png");
  setObjContentSize(box->getContentSize());
  box->setAnchorPoint(engine::Point(0.5f, 0));
  replaceImage(box);
}

void TKUIGiftBox::addGiftBoxToGrid(TKGiftModel* gift) {
  TKMainController* controller = TKMainController::getMainController();
  if (!gift || !controller || !controller->getMainLayer()) return;
  engine::TMXLayer* layer = controller->getBackgroundTMXLayer();
  const engine::Point position = Settings::getPositionAt(layer, gift->getLocation());
  engine::RefPtr<TKUIGiftBox> box = engine::RefPtr<TKUIGiftBox>::adopt(new TKUIGiftBox(gift, position));
  HelloWorld* farm = controller->getMainLayer();
  farm->addChild(box.get());
  farm->reorderChild(box.get(), kZOrderFarmPlacing);
  box->reOrder(farm, kFarmDepthPlaced);
  controller->getGridController()->updateObjectAreaGrid(box.get(), gift->getLocation(), gift->getSize(), layer);
}

void TKUIGiftBox::handleTouch() {
  if (!m_tapAllowed) return;
  // Cleared before the manager is called, so that an allowTap made during that call is not
  // overwritten.
  m_tapAllowed = false;
  if (TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager()) gifts->handleGiftBoxTapped(m_gift->getClientId());
  SoundManager::sharedSoundManager()->playItemFoundEffect();
}

void TKUIGiftBox::removeGiftBoxFromGrid() {
  // Keeps the box alive until the method returns, even if removeObject gives up the farm's
  // reference.
  engine::RefPtr<TKUIGiftBox> self = engine::RefPtr<TKUIGiftBox>::retain(this);
  m_tapAllowed = true;
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeObject(this, kRemoveOperationFromFarm);
  // Told after the removal, because the manager may start the next delivery, which needs a free
  // spot.
  if (TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager()) gifts->handleGiftBoxRemoved();
}
