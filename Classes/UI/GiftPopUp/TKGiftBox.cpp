// TKGiftBox: reading the box, its timelines and the removal after the disappearance.
#include "TKGiftBox.h"

#include <strings.h>

#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LayoutAnimationManager.h"

// Reads an animated box, starts its appearance and clears up once its disappearance has played.
// The animation manager found on the layout's node runs both timelines and reports their ends to
// completedAnimationSequenceNamed while the box is on the stage. Only the disappearance has an
// effect there: the farm sprite is removed first, then the gift manager is told.
TKGiftBox* TKGiftBox::create() { return engine::createAutoreleased<TKGiftBox>(); }

TKGiftBox::~TKGiftBox() { stopListeningToAnimationManager(); }

TKGiftBox* TKGiftBox::getInstance(TKUIGiftBox* sprite) {
  TKGiftBox* node = KWReadLayoutView<TKGiftBox>(kLayoutFile);
  if (!node) return nullptr;
  // Without an animation manager in the user object the box is still returned, but playAnimation
  // then does nothing.
  if (auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(node->getUserObject())) {
    node->setAnimationManager(manager);
  }
  node->playAnimation(kAppear, 0);
  node->m_sprite = sprite;
  return node;
}

void TKGiftBox::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKGiftBox::onExit() {
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

void TKGiftBox::playAnimation(const char* name, float tween) {
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(name, tween);
}

void TKGiftBox::playRemovalEffect() { playAnimation(kDisappear, 0); }

void TKGiftBox::completedAnimationSequenceNamed(const char* name) {
  if (!name || strcasecmp(name, kDisappear) != 0) return;
  // Removing the sprite or telling the gift manager may release this box, so it is held until the
  // method ends.
  engine::RefPtr<TKGiftBox> self = engine::RefPtr<TKGiftBox>::retain(this);
  // The pointer is weak and reads null once the sprite is gone; the gift manager is told even
  // then.
  TKUIGiftBox* sprite = m_sprite.get();
  TKMainController* controller = TKMainController::getMainController();
  if (sprite && controller) controller->removeObject(sprite, kRemoveOperationFromFarm);
  TKGameState* state = TKGameState::existingGameState();
  if (TKGiftManager* gifts = state ? state->getGiftManager() : nullptr) gifts->handleGiftBoxRemoved();
}
