// TKGiftBox: creation.
#include "TKGiftBox.h"

TKGiftBox* TKGiftBox::create() { return engine::createAutoreleased<TKGiftBox>(); }

bool TKGiftBox::init() { return engine::Layer::init(); }

void TKGiftBox::completedAnimationSequenceNamed(const char*) {}
