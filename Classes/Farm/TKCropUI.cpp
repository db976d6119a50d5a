// TKCropUI: reading the crop's document and the end of its harvest.
#include "TKCropUI.h"

#include <cstring>

#include "TKUIPllowPatch.h"
#include "platform/engine/Ref.h"

TKCropUI* TKCropUI::getInstance(const std::string& filePath, const std::string& folder) {
  return readNode<TKCropUI>(filePath, folder);
}

TKCropUI* TKCropUI::create() { return engine::createAutoreleased<TKCropUI>(); }

bool TKCropUI::init() { return TKLayoutAnimationNode::init(); }

void TKCropUI::completedAnimationSequenceNamed(const char* name) {
  if (!name || std::strcmp(name, "4") != 0) return;
  engine::Node* holder = getParent();
  auto* patch = holder ? dynamic_cast<TKUIPllowPatch*>(holder->getParent()) : nullptr;
  if (!patch) return;
  // Emptying the patch removes this node; both stay alive until the end of this call.
  engine::RefPtr<TKCropUI> self = engine::RefPtr<TKCropUI>::retain(this);
  engine::RefPtr<TKUIPllowPatch> owner = engine::RefPtr<TKUIPllowPatch>::retain(patch);
  patch->playSiloAnimation();
  patch->setStaticImage(0);
}
