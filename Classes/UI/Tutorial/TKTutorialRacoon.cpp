// TKTutorialRacoon: creation.
#include "TKTutorialRacoon.h"

TKTutorialRacoon* TKTutorialRacoon::create() { return engine::createAutoreleased<TKTutorialRacoon>(); }

bool TKTutorialRacoon::init() { return engine::Layer::init(); }
