// TKTreeRevivalNotifier: creation.
#include "TKTreeRevivalNotifier.h"

TKTreeRevivalNotifier* TKTreeRevivalNotifier::create() { return engine::createAutoreleased<TKTreeRevivalNotifier>(); }

bool TKTreeRevivalNotifier::init() { return engine::Node::init(); }
