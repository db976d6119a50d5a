// TKOrderItem: creation.
#include "TKOrderItem.h"

TKOrderItem* TKOrderItem::create() { return engine::createAutoreleased<TKOrderItem>(); }

bool TKOrderItem::init() { return engine::Node::init(); }
