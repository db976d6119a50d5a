// TKMysteryBox: reading the picture, its timelines and the removal after a disappearance.
#include "TKMysteryBox.h"

#include <strings.h>

#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "TKUIMysteryBox.h"
#include "platform/engine/LayoutAnimationManager.h"

// Reads the box's picture, plays the appearance for its type and, once a disappearance has ended,
// has the main controller remove the farm object that owns it. getInstance connects the animation
// manager, and onEnter and onExit start and stop listening to it. The owner starts a disappearance
// through playAnimation, and its end comes back in completedAnimationSequenceNamed.
TKMysteryBox* TKMysteryBox::create() { return engine::createAutoreleased<TKMysteryBox>(); }

TKMysteryBox::~TKMysteryBox() { stopListeningToAnimationManager(); }

TKMysteryBox* TKMysteryBox::getInstance(TKUIMysteryBox* owner, kMysteryBoxType type) {
  TKMysteryBox* node = KWReadLayoutView<TKMysteryBox>(kLayoutFile);
  if (!node) return nullptr;
  if (auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject())) {
    node->setAnimationManager(manager);
    manager->setDelegate(node);
  }
  // The manager has to be set by now, as playAnimation does nothing without one.
  if (type == kMysteryBoxTypeLocked) node->playAnimation(kLockedAppear, 0);
  if (type == kMysteryBoxTypeUnlocked) node->playAnimation(kUnlockedAppear, 0);
  node->m_owner = owner;
  return node;
}

void TKMysteryBox::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKMysteryBox::onExit() {
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

void TKMysteryBox::playAnimation(const char* name, float tween) {
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

void TKMysteryBox::playAnimation(kMysteryBoxActionPerformed action) {
  const char* name = "";
  if (action == kMysteryBoxActionOpened) name = kUnlockedDisappear;
  if (action == kMysteryBoxActionDismissed) name = kLockedDisappear;
  playAnimation(name, 0);
}

void TKMysteryBox::completedAnimationSequenceNamed(const char* name) {
  // The ends of the two appear timelines also arrive here and must not remove the box.
  if (!name || (strcasecmp(name, kLockedDisappear) != 0 && strcasecmp(name, kUnlockedDisappear) != 0)) return;
  // Removing the owner takes this node away too, so the extra reference keeps it alive until the
  // method returns.
  engine::RefPtr<TKMysteryBox> self = engine::RefPtr<TKMysteryBox>::retain(this);
  TKUIMysteryBox* owner = m_owner.get();
  TKMainController* controller = TKMainController::getMainController();
  if (owner && controller) controller->removeObject(owner, kRemoveOperationFromFarm);
}
