// TKMakerCCB: reading the maker's document.
#include "TKMakerCCB.h"

#include "platform/engine/Ref.h"

// Builds maker nodes, filled from a document or empty for the layout reader, leaving all setup to
// the base class.
TKMakerCCB* TKMakerCCB::getInstance(const std::string& filePath, const std::string& folder) {
  return readNode<TKMakerCCB>(filePath, folder);
}

TKMakerCCB* TKMakerCCB::create() { return engine::createAutoreleased<TKMakerCCB>(); }

bool TKMakerCCB::init() { return TKLayoutAnimationNode::init(); }
