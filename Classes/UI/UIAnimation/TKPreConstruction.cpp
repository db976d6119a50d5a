// TKPreConstruction: creation.
#include "TKPreConstruction.h"

TKPreConstruction* TKPreConstruction::create() { return engine::createAutoreleased<TKPreConstruction>(); }

bool TKPreConstruction::init() { return engine::Node::init(); }

void TKPreConstruction::completedAnimationSequenceNamed(const char*) {}
