// TKActingOperation: closing the window after an icon acted.
#include "TKActingOperation.h"

#include "Classes/Main/TKMainController.h"

void TKActingOperation::handleTouchEnd(engine::Touch*) {
  if (!m_acted) return;
  onActedTouchEnd();
  removeFromParentAndCleanup(true);
  if (TKMainController* main = TKMainController::getMainController()) main->removeAttributeWindow(true, false);
}
