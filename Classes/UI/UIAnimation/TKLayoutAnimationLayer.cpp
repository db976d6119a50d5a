// TKLayoutAnimationLayer: holding the document's animation manager and playing its timelines.
#include "TKLayoutAnimationLayer.h"

#include "platform/engine/LayoutAnimationManager.h"

TKLayoutAnimationLayer::~TKLayoutAnimationLayer() { detachFromManager(); }

void TKLayoutAnimationLayer::takeReadManager() {
  takeManager(dynamic_cast<engine::LayoutAnimationManager*>(getUserObject()));
}

void TKLayoutAnimationLayer::takeManager(engine::LayoutAnimationManager* manager) {
  if (manager != getAnimationManager()) {
    detachFromManager();
    setAnimationManager(manager);
  }
  if (manager && isRunning()) manager->setDelegate(this);
}

void TKLayoutAnimationLayer::detachFromManager() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
}

void TKLayoutAnimationLayer::onEnter() {
  engine::Layer::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKLayoutAnimationLayer::onExit() {
  detachFromManager();
  engine::Layer::onExit();
}

void TKLayoutAnimationLayer::changeState(const std::string& sequence) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (!manager) {
    manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
    if (!manager) return;
    takeManager(manager);
  }
  manager->runAnimationsForSequenceNamed(sequence.c_str());
}
