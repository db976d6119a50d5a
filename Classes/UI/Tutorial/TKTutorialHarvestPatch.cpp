// TKTutorialHarvestPatch: creation.
#include "TKTutorialHarvestPatch.h"

TKTutorialHarvestPatch* TKTutorialHarvestPatch::create() { return engine::createAutoreleased<TKTutorialHarvestPatch>(); }

bool TKTutorialHarvestPatch::init() { return engine::Node::init(); }

void TKTutorialHarvestPatch::completedAnimationSequenceNamed(const char*) {}
