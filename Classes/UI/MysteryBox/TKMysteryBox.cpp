// TKMysteryBox: creation.
#include "TKMysteryBox.h"

TKMysteryBox* TKMysteryBox::create() { return engine::createAutoreleased<TKMysteryBox>(); }

bool TKMysteryBox::init() { return engine::Layer::init(); }

void TKMysteryBox::completedAnimationSequenceNamed(const char*) {}
