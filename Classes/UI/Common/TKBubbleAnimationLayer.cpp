// TKBubbleAnimationLayer: creation.
#include "TKBubbleAnimationLayer.h"

TKBubbleAnimationLayer* TKBubbleAnimationLayer::create() { return engine::createAutoreleased<TKBubbleAnimationLayer>(); }

bool TKBubbleAnimationLayer::init() { return engine::Layer::init(); }
