// TKTutorialMessageLayer: creation.
#include "TKTutorialMessageLayer.h"

TKTutorialMessageLayer* TKTutorialMessageLayer::create() { return engine::createAutoreleased<TKTutorialMessageLayer>(); }

bool TKTutorialMessageLayer::init() { return engine::Layer::init(); }
