// TKTreeUI: creation.
#include "TKTreeUI.h"

TKTreeUI* TKTreeUI::create() { return engine::createAutoreleased<TKTreeUI>(); }

bool TKTreeUI::init() { return engine::Node::init(); }

void TKTreeUI::completedAnimationSequenceNamed(const char*) {}
