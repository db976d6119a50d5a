// TKPostMan: reading the figure, its timelines and the end of putting the package down.
#include "TKPostMan.h"

#include <cstring>

#include "Classes/Farm/TKWalkCharacterUI.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LayoutAnimationManager.h"

// Plays the figure's timelines and turns the end of one into the delivery. playAnimation starts a
// timeline and marks the node as wanting callbacks, but the manager points back at the node only
// while it is on the stage: playAnimation or onEnter sets that link, onExit or the destructor
// clears it. When the put-down timeline ends, the gift is placed first and then the parent walker
// is sent on.
TKPostMan* TKPostMan::getInstance() { return KWReadLayoutView<TKPostMan>(kLayoutFile); }

TKPostMan* TKPostMan::create() { return engine::createAutoreleased<TKPostMan>(); }

TKPostMan::~TKPostMan() { detachFromManager(); }

engine::LayoutAnimationManager* TKPostMan::manager() const {
  return dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
}

void TKPostMan::detachFromManager() {
  engine::LayoutAnimationManager* own = manager();
  // Clears the link only if it still points here, so a delegate set by someone else stays.
  if (own && own->getDelegate() == this) own->setDelegate(nullptr);
}

void TKPostMan::playAnimation(const std::string& name, float tweenDuration) {
  engine::LayoutAnimationManager* own = manager();
  if (!own) return;
  own->runAnimationsForSequenceNamedTweenDuration(name.c_str(), tweenDuration);
  // Remembered even off the stage, so a timeline started before the node enters gets its delegate
  // in onEnter.
  m_isDelegate = true;
  if (isRunning()) own->setDelegate(this);
}

void TKPostMan::onEnter() {
  engine::Node::onEnter();
  engine::LayoutAnimationManager* own = manager();
  if (own && m_isDelegate) own->setDelegate(this);
}

void TKPostMan::onExit() {
  detachFromManager();
  engine::Node::onExit();
}

void TKPostMan::completedAnimationSequenceNamed(const char* name) {
  if (!name || std::strcmp(name, kPutDownTimeline) != 0) return;
  // The calls below may drop the last reference to this node or to the walker, so both are held
  // until they return.
  engine::RefPtr<TKPostMan> self = engine::RefPtr<TKPostMan>::retain(this);
  TKGameState* state = TKGameState::existingGameState();
  if (TKGiftManager* gifts = state ? state->getGiftManager() : nullptr) gifts->placeGiftNearHome();
  if (auto* walker = dynamic_cast<TKWalkCharacterUI*>(getParent())) {
    engine::RefPtr<TKWalkCharacterUI> keep = engine::RefPtr<TKWalkCharacterUI>::retain(walker);
    walker->moveOnGoingPath();
  }
}
