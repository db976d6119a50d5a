// TKOrderTruck: creation.
#include "TKOrderTruck.h"

TKOrderTruck* TKOrderTruck::create() { return engine::createAutoreleased<TKOrderTruck>(); }

bool TKOrderTruck::init() { return engine::Node::init(); }

void TKOrderTruck::completedAnimationSequenceNamed(const char*) {}
