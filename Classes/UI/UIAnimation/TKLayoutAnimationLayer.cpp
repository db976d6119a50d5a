// TKLayoutAnimationLayer: holding the document's animation manager and playing its timelines.
#include "TKLayoutAnimationLayer.h"

#include "platform/engine/LayoutAnimationManager.h"

// Connects a layer to the animation manager its layout left as user object and plays timelines by
// name. Entering the stage starts listening to the manager, and both leaving and destruction stop
// it. changeState fetches the manager late if takeReadManager was not called, and does nothing
// when the layout has none.
TKLayoutAnimationLayer::~TKLayoutAnimationLayer() { stopListeningToAnimationManager(); }

engine::LayoutAnimationManager* TKLayoutAnimationLayer::readManager() const {
  return dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
}

void TKLayoutAnimationLayer::takeReadManager() { takeAnimationManager(readManager(), isRunning()); }

void TKLayoutAnimationLayer::onEnter() {
  engine::Layer::onEnter();
  listenToAnimationManager();
}

void TKLayoutAnimationLayer::onExit() {
  stopListeningToAnimationManager();
  engine::Layer::onExit();
}

void TKLayoutAnimationLayer::changeState(const std::string& sequence) {
  if (!getAnimationManager()) takeAnimationManager(readManager(), isRunning());
  if (engine::LayoutAnimationManager* manager = getAnimationManager())
    manager->runAnimationsForSequenceNamed(sequence.c_str());
}
