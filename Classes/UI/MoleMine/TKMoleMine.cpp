// TKMoleMine: creation.
#include "TKMoleMine.h"

TKMoleMine* TKMoleMine::create() { return engine::createAutoreleased<TKMoleMine>(); }

bool TKMoleMine::init() { return engine::Node::init(); }

void TKMoleMine::completedAnimationSequenceNamed(const char*) {}
