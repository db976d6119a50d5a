// TKCustomerAnimationUI: creation.
#include "TKCustomerAnimationUI.h"

TKCustomerAnimationUI* TKCustomerAnimationUI::create() { return engine::createAutoreleased<TKCustomerAnimationUI>(); }

bool TKCustomerAnimationUI::init() { return engine::Layer::init(); }

void TKCustomerAnimationUI::completedAnimationSequenceNamed(const char*) {}
