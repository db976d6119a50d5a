// TKTutorialArrow: creation.
#include "TKTutorialArrow.h"

TKTutorialArrow* TKTutorialArrow::create() { return engine::createAutoreleased<TKTutorialArrow>(); }

bool TKTutorialArrow::init() { return engine::Node::init(); }

void TKTutorialArrow::completedAnimationSequenceNamed(const char*) {}
