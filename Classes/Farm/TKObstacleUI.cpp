// TKObstacleUI: creation.
#include "TKObstacleUI.h"

TKObstacleUI* TKObstacleUI::create() { return engine::createAutoreleased<TKObstacleUI>(); }

bool TKObstacleUI::init() { return engine::Node::init(); }

void TKObstacleUI::completedAnimationSequenceNamed(const char*) {}
