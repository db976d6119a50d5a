// TKVisitorLayer: creation.
#include "TKVisitorLayer.h"

TKVisitorLayer* TKVisitorLayer::create() { return engine::createAutoreleased<TKVisitorLayer>(); }

bool TKVisitorLayer::init() { return engine::Layer::init(); }
