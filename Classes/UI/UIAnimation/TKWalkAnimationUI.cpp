// TKWalkAnimationUI: creation.
#include "TKWalkAnimationUI.h"

TKWalkAnimationUI* TKWalkAnimationUI::create() { return engine::createAutoreleased<TKWalkAnimationUI>(); }

bool TKWalkAnimationUI::init() { return engine::Node::init(); }

void TKWalkAnimationUI::completedAnimationSequenceNamed(const char*) {}
