// TKAnimalAnimationUI: creation.
#include "TKAnimalAnimationUI.h"

TKAnimalAnimationUI* TKAnimalAnimationUI::create() { return engine::createAutoreleased<TKAnimalAnimationUI>(); }

bool TKAnimalAnimationUI::init() { return engine::Node::init(); }

void TKAnimalAnimationUI::completedAnimationSequenceNamed(const char*) {}
