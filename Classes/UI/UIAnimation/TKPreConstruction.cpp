// TKPreConstruction: the site's document, its icons and the end of its dust effect.
#include "TKPreConstruction.h"

#include <cstring>

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

// Runs a construction site from idling to its own removal. getInstance reads the node, hides both
// icons and starts "Idle"; playDustEffect shows the icons and starts "FX". When that timeline
// reports its end, the site takes itself off its parent, so callers must not count on it staying
// in the scene afterwards.
TKPreConstruction* TKPreConstruction::getInstance() {
  TKPreConstruction* site = readNode<TKPreConstruction>("PreConstruction.ccbi", "");
  if (!site) return nullptr;
  ENGINE_ASSERT_LOG(site->animIcon_ != nullptr, "PreConstruction.ccbi lacks the sprite animIcon_");
  ENGINE_ASSERT_LOG(site->animIcon2_ != nullptr, "PreConstruction.ccbi lacks the sprite animIcon2_");
  if (site->animIcon_) site->animIcon_->setVisible(false);
  if (site->animIcon2_) site->animIcon2_->setVisible(false);
  if (site->getAnimationManager()) site->changeState("Idle");
  return site;
}

TKPreConstruction* TKPreConstruction::create() { return engine::createAutoreleased<TKPreConstruction>(); }

TKPreConstruction::~TKPreConstruction() {}

bool TKPreConstruction::init() { return TKLayoutAnimationNode::init(); }

void TKPreConstruction::playDustEffect() {
  if (animIcon_) animIcon_->setVisible(true);
  if (animIcon2_) animIcon2_->setVisible(true);
  if (getAnimationManager()) changeState("FX");
}

void TKPreConstruction::completedAnimationSequenceNamed(const char* name) {
  // The end of "Idle" or of an unnamed timeline must not remove the site.
  if (!name || std::strcmp(name, "FX") != 0) return;
  // Removal may drop the last reference to the site, so this one keeps it alive until the method
  // returns.
  engine::RefPtr<TKPreConstruction> self = engine::RefPtr<TKPreConstruction>::retain(this);
  removeFromParentAndCleanup(true);
}
