// TKAnimalAnimationUI: creation.
#include "TKAnimalAnimationUI.h"

TKAnimalAnimationUI* TKAnimalAnimationUI::create() { return engine::createAutoreleased<TKAnimalAnimationUI>(); }

bool TKAnimalAnimationUI::init() { return engine::Node::init(); }

void TKAnimalAnimationUI::completedAnimationSequenceNamed(const char*) {}

TKAnimalAnimationUI* TKAnimalAnimationUI::getInstance(int, const std::string&, const std::string&, const std::string&) {
  return create();
}
