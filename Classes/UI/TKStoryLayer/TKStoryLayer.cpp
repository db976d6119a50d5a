// TKStoryLayer: creation.
#include "TKStoryLayer.h"

TKStoryLayer* TKStoryLayer::create() { return engine::createAutoreleased<TKStoryLayer>(); }

bool TKStoryLayer::init() { return engine::Layer::init(); }

void TKStoryLayer::completedAnimationSequenceNamed(const char*) {}
