// TKUIMysteryBox: placing the box, its picture, its one tap and its disappearance.
#include "TKUIMysteryBox.h"

#include "Classes/Common/Settings/Settings.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKMysteryBox.h"
#include "TKMysteryBoxModel.h"
#include "TKMysteryBoxUnlockAnimation.h"
#include "TKMysteryBoxUnlockPopUP.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

TKUIMysteryBox::TKUIMysteryBox(TKMysteryBoxModel* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {
  setImageIsAnimationNode(true);
}

// The unchecked cast relies on the constructor, which accepts nothing but a TKMysteryBoxModel.
TKMysteryBoxModel* TKUIMysteryBox::getBoxModel() const { return static_cast<TKMysteryBoxModel*>(m_model.get()); }

void TKUIMysteryBox::addMysteryBoxToGrid(TKMysteryBoxModel* model) {
  TKMainController* controller = TKMainController::getMainController();
  if (!model || !controller || !controller->getMainLayer() || !controller->getGridController()) return;
  engine::TMXLayer* layer = controller->getBackgroundTMXLayer();
  const engine::Point position = Settings::getPositionAt(layer, model->getLocation());
  engine::RefPtr<TKUIMysteryBox> box = engine::RefPtr<TKUIMysteryBox>::adopt(new TKUIMysteryBox(model, position));
  HelloWorld* farm = controller->getMainLayer();
  farm->addChild(box.get());
  farm->reorderChild(box.get(), kZOrderFarmPlacing);
  box->reOrder(farm, kFarmDepthPlaced);
  controller->getGridController()->updateObjectAreaGrid(box.get(), box->getObjectLocation(), box->getObjectSize(), layer);
  box->replaceImagewithCCbi(true);
}

void TKUIMysteryBox::replaceImagewithCCbi(bool) {
  // The new sprite has to be in place first, because the picture is attached to whatever getImage
  // returns.
  replaceImage(engine::Sprite::create());
  TKMysteryBox* picture = TKMysteryBox::getInstance(this, getBoxModel()->getBoxType());
  m_picture = picture;
  if (picture && getImage()) getImage()->addChild(picture);
}

void TKUIMysteryBox::handleTouch() {
  if (!m_armed) return;
  // Cleared before anything is opened, so a second tap arriving meanwhile does nothing.
  m_armed = false;
  // Keeps the box alive until both checks are done, should a handler lead to its removal.
  engine::RefPtr<TKUIMysteryBox> self = engine::RefPtr<TKUIMysteryBox>::retain(this);
  if (getBoxModel()->getBoxType() == kMysteryBoxTypeUnlocked) openFreeBox();
  if (getBoxModel()->getBoxType() == kMysteryBoxTypeLocked) offerLockedBox();
}

void TKUIMysteryBox::openFreeBox() {
  SoundManager::sharedSoundManager()->playItemFoundEffect();
  TKMysteryBoxUnlockAnimation* animation = TKMysteryBoxUnlockAnimation::getInstance(getBoxModel());
  TKMainController* controller = TKMainController::getMainController();
  if (animation && controller && controller->getMainScene())
    controller->getMainScene()->addChild(animation, kZOrderSceneAnimation);
}

void TKUIMysteryBox::offerLockedBox() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKPopUpManager* popUps = TKGameState::sharedGameState()->getPopUpManager();
  // canAdd is asked first, so no popup is built that the manager would not take.
  if (popUps && popUps->canAdd()) popUps->addAndShowPopUp(TKMysteryBoxUnlockPopUP::getInstance(getBoxModel()));
  TKAnalyticsManager::sharedTKAnalyticsManager()->logLockedMysteryBoxFound("MYSTERYBOXLOCKED");
}

void TKUIMysteryBox::removeMysteryBoxFromGrid(kMysteryBoxActionPerformed action) {
  TKMysteryBox* picture = m_picture.get();
  if (picture && picture->getAnimationManager()) {
    // The box stays on the farm and in the grid after this return; it goes when the timeline ends.
    picture->playAnimation(action);
    return;
  }
  // Without a timeline to end, the box goes at once.
  engine::RefPtr<TKUIMysteryBox> self = engine::RefPtr<TKUIMysteryBox>::retain(this);
  // The reference held above keeps this object valid until removeObject returns, even if the farm
  // lets go of it.
  if (TKMainController* controller = TKMainController::getMainController()) controller->removeObject(this, kRemoveOperationFromFarm);
}
