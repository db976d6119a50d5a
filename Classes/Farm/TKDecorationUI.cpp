// TKDecorationUI: creation.
#include "TKDecorationUI.h"

// Makes an autoreleased plain node that does nothing when an animation sequence completes.
TKDecorationUI* TKDecorationUI::create() { return engine::createAutoreleased<TKDecorationUI>(); }

bool TKDecorationUI::init() { return engine::Node::init(); }

void TKDecorationUI::completedAnimationSequenceNamed(const char*) {}
