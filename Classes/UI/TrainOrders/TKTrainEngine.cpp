// TKTrainEngine: creation.
#include "TKTrainEngine.h"

TKTrainEngine* TKTrainEngine::create() { return engine::createAutoreleased<TKTrainEngine>(); }

bool TKTrainEngine::init() { return engine::Node::init(); }

void TKTrainEngine::completedAnimationSequenceNamed(const char*) {}
