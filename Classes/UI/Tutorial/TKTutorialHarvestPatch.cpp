// TKTutorialHarvestPatch: reading a patch and running its looks.
#include "TKTutorialHarvestPatch.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LayoutAnimationManager.h"

TKTutorialHarvestPatch* TKTutorialHarvestPatch::create() { return engine::createAutoreleased<TKTutorialHarvestPatch>(); }

namespace {
// Set while a patch's own document is read, whose root is then a plain patch.
bool sReadingOwnDocument = false;
}  // namespace

TKTutorialHarvestPatch* TKTutorialHarvestPatch::createForLayout() {
  return sReadingOwnDocument ? create() : getInstance();
}

TKTutorialHarvestPatch* TKTutorialHarvestPatch::getInstance() {
  if (sReadingOwnDocument) return nullptr;
  sReadingOwnDocument = true;
  TKTutorialHarvestPatch* patch = KWReadLayoutView<TKTutorialHarvestPatch>(kLayoutFile);
  sReadingOwnDocument = false;
  if (patch) patch->setAnimationManager(dynamic_cast<engine::LayoutAnimationManager*>(patch->getUserObject()));
  return patch;
}

TKTutorialHarvestPatch::~TKTutorialHarvestPatch() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
}

void TKTutorialHarvestPatch::changeState(const char* name) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (!manager) {
    manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
    setAnimationManager(manager);
  }
  if (!manager) return;
  // The manager retains its delegate: only while on stage, so that leaving breaks the cycle.
  if (isRunning() && manager->getDelegate() != this) manager->setDelegate(this);
  manager->runAnimationsForSequenceNamedTweenDuration(name, 0);
  m_state = name;
}

const char* TKTutorialHarvestPatch::getState() const { return m_state.c_str(); }

void TKTutorialHarvestPatch::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Node::onExit();
}
