// TKRacoon: creation.
#include "TKRacoon.h"

TKRacoon* TKRacoon::create() { return engine::createAutoreleased<TKRacoon>(); }

bool TKRacoon::init() { return engine::Layer::init(); }
