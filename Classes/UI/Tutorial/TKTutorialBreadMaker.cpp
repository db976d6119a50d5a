// TKTutorialBreadMaker: creation.
#include "TKTutorialBreadMaker.h"

TKTutorialBreadMaker* TKTutorialBreadMaker::create() { return engine::createAutoreleased<TKTutorialBreadMaker>(); }

bool TKTutorialBreadMaker::init() { return engine::Layer::init(); }
