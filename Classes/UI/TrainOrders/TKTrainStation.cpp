// TKTrainStation: creation and the least tap test.
#include "TKTrainStation.h"

TKTrainStation* TKTrainStation::create() { return engine::createAutoreleased<TKTrainStation>(); }

bool TKTrainStation::init() { return engine::Node::init(); }

void TKTrainStation::completedAnimationSequenceNamed(const char*) {}

bool TKTrainStation::handleSingleTouchEvent(GridPoint, const engine::Point&) { return false; }
