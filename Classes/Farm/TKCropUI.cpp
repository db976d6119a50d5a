// TKCropUI: creation.
#include "TKCropUI.h"

TKCropUI* TKCropUI::create() { return engine::createAutoreleased<TKCropUI>(); }

bool TKCropUI::init() { return engine::Node::init(); }

void TKCropUI::completedAnimationSequenceNamed(const char*) {}
