// PanZoomLayer: factory.
#include "PanZoomLayer.h"

PanZoomLayer* PanZoomLayer::create() { return engine::createAutoreleased<PanZoomLayer>(); }
