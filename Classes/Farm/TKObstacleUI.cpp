// TKObstacleUI: reading the obstacle's document and passing on the ends of its timelines.
#include "TKObstacleUI.h"

#include "TKUIObstacle.h"
#include "platform/engine/Ref.h"
#include "Classes/Farm/TKUIObstacle.h"

// Builds obstacle nodes and forwards finished timelines to the sprite that shows them, which is
// held weakly.
TKObstacleUI* TKObstacleUI::getInstance(const std::string& filePath, const std::string& folder) {
  return readNode<TKObstacleUI>(filePath, folder);
}

TKObstacleUI* TKObstacleUI::create() { return engine::createAutoreleased<TKObstacleUI>(); }

TKObstacleUI::~TKObstacleUI() { m_delegate = nullptr; }

bool TKObstacleUI::init() { return TKLayoutAnimationNode::init(); }

// An end is dropped when the sprite is gone, none was set or the name is null.
void TKObstacleUI::completedAnimationSequenceNamed(const char* name) {
  if (m_delegate && name) m_delegate->completedAnimationSequenceNamed(name);
}

// Replaces any earlier delegate; null stops the forwarding.
void TKObstacleUI::setDelegate(TKUIObstacle* delegate) { m_delegate = engine::WeakPtr<TKUIObstacle>(delegate); }
