// TKTrainStation: creation.
#include "TKTrainStation.h"

TKTrainStation* TKTrainStation::create() { return engine::createAutoreleased<TKTrainStation>(); }

bool TKTrainStation::init() { return engine::Node::init(); }

void TKTrainStation::completedAnimationSequenceNamed(const char*) {}
