// TKOrdersBoard: creation and the recorded refresh request.
#include "TKOrdersBoard.h"

TKOrdersBoard* TKOrdersBoard::create() { return engine::createAutoreleased<TKOrdersBoard>(); }

bool TKOrdersBoard::init() { return engine::Node::init(); }

void TKOrdersBoard::scheduleRefresh(float delay) {
  ++m_refreshRequests;
  m_lastRefreshDelay = delay;
}
