// TKAlertLayer: creation.
#include "TKAlertLayer.h"

TKAlertLayer* TKAlertLayer::create() { return engine::createAutoreleased<TKAlertLayer>(); }

bool TKAlertLayer::init() { return engine::Layer::init(); }
