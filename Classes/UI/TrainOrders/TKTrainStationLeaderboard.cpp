// TKTrainStationLeaderboard: creation.
#include "TKTrainStationLeaderboard.h"

TKTrainStationLeaderboard* TKTrainStationLeaderboard::create() { return engine::createAutoreleased<TKTrainStationLeaderboard>(); }

bool TKTrainStationLeaderboard::init() { return engine::Node::init(); }

void TKTrainStationLeaderboard::completedAnimationSequenceNamed(const char*) {}
