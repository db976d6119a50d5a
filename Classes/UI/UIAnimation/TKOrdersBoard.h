// TKOrdersBoard: the orders board on the farm. Here so far: the node the layout reader makes
// (create and init) and the refresh request, which is recorded. Not built yet: its layout
// document, members, the refresh itself and its timer.
#pragma once

#include "platform/engine/Node.h"

class TKOrdersBoard : public engine::Node {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrdersBoard* create();
  bool init() override;

  // Asks for a redraw after the delay in seconds; only counted so far.
  void scheduleRefresh(float delay);
  int getRefreshRequests() const { return m_refreshRequests; }
  float getLastRefreshDelay() const { return m_lastRefreshDelay; }

 private:
  int m_refreshRequests = 0;
  float m_lastRefreshDelay = 0;
};
