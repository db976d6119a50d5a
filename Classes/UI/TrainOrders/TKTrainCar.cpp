// TKTrainCar: creation.
#include "TKTrainCar.h"

TKTrainCar* TKTrainCar::create() { return engine::createAutoreleased<TKTrainCar>(); }

bool TKTrainCar::init() { return engine::Node::init(); }

void TKTrainCar::completedAnimationSequenceNamed(const char*) {}
