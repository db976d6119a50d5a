// TKMakerCCB: creation.
#include "TKMakerCCB.h"

TKMakerCCB* TKMakerCCB::create() { return engine::createAutoreleased<TKMakerCCB>(); }

bool TKMakerCCB::init() { return engine::Node::init(); }

void TKMakerCCB::completedAnimationSequenceNamed(const char*) {}

TKMakerCCB* TKMakerCCB::getInstance(const std::string&, const std::string&) { return create(); }
