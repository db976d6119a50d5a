// TKOrdersBoard: creation.
#include "TKOrdersBoard.h"

TKOrdersBoard* TKOrdersBoard::create() { return engine::createAutoreleased<TKOrdersBoard>(); }

bool TKOrdersBoard::init() { return engine::Node::init(); }
