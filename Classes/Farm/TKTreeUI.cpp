// TKTreeUI: reading the tree's document and passing on the ends of its timelines.
#include "TKTreeUI.h"

#include "TKUITree.h"
#include "platform/engine/Ref.h"
#include "Classes/Farm/TKUITree.h"

// Builds a tree's animated node through the layout reader and hands the ends of its timelines to
// the sprite that set itself as delegate.
TKTreeUI* TKTreeUI::getInstance(const std::string& filePath, const std::string& folder) {
  return readNode<TKTreeUI>(filePath, folder);
}

TKTreeUI* TKTreeUI::create() { return engine::createAutoreleased<TKTreeUI>(); }

TKTreeUI::~TKTreeUI() { m_delegate = nullptr; }

bool TKTreeUI::init() { return TKLayoutAnimationNode::init(); }

void TKTreeUI::completedAnimationSequenceNamed(const char* name) {
  // The delegate is a weak pointer, so an ending that arrives after the sprite has gone is
  // dropped.
  if (m_delegate && name) m_delegate->completedAnimationSequenceNamed(name);
}

void TKTreeUI::setDelegate(TKUITree* delegate) { m_delegate = engine::WeakPtr<TKUITree>(delegate); }
