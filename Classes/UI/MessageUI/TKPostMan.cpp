// TKPostMan: creation.
#include "TKPostMan.h"

TKPostMan* TKPostMan::create() { return engine::createAutoreleased<TKPostMan>(); }

bool TKPostMan::init() { return engine::Node::init(); }

void TKPostMan::completedAnimationSequenceNamed(const char*) {}
