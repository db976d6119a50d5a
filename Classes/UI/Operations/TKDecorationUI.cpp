// TKDecorationUI: reading the decoration's document and forwarding the ends of its timelines.
#include "TKDecorationUI.h"

#include "Classes/Farm/TKUIDecoration.h"
#include "platform/engine/Ref.h"

// Reads a decoration's animation node from its layout document and passes the name of a finished
// timeline on to the sprite set as delegate. The delegate is held weakly, so the node does not
// keep its sprite alive.
TKDecorationUI* TKDecorationUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  return readNode<TKDecorationUI>(filePath, rootPath);
}

TKDecorationUI* TKDecorationUI::create() { return engine::createAutoreleased<TKDecorationUI>(); }

TKDecorationUI::~TKDecorationUI() { m_delegate = nullptr; }

bool TKDecorationUI::init() { return TKLayoutAnimationNode::init(); }

void TKDecorationUI::completedAnimationSequenceNamed(const char* name) {
  // A timeline can end while no delegate is set; the event is then dropped.
  if (m_delegate && name) m_delegate->completedAnimationSequenceNamed(name);
}

void TKDecorationUI::setDelegate(TKUIDecoration* delegate) { m_delegate = engine::WeakPtr<TKUIDecoration>(delegate); }
