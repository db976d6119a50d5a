// The serial queue of currency records: one request in flight for the whole log.
#include "TKEventLogManager.h"

#include "TKEventLogHandler.h"
#include "platform/engine/Array.h"

// Runs queued handlers one at a time: the front one is in flight, and its report removes it and
// starts the next. The array exists only while there is work, so a null queue also means idle.
TKEventLogManager::TKEventLogManager() = default;
TKEventLogManager::~TKEventLogManager() = default;

void TKEventLogManager::updateHandlerQueue(TKEventLogHandler* handler) {
  if (!handler) return;
  bool wasEmpty = m_queue == nullptr;
  if (!m_queue) m_queue = engine::RefPtr<engine::Array>::adopt(new engine::Array());
  m_queue->addObject(handler);
  // Later arrivals only wait; the running handler's report reaches them.
  if (wasEmpty) handlerCallback(nullptr);
}

void TKEventLogManager::handlerCallback(TKEventLogHandler* finished) {
  if (finished && m_queue) {
    finished->setDelegate(nullptr);
    m_queue->removeObject(finished);
  }
  if (m_queue && m_queue->count() > 0) {
    TKEventLogHandler* next = static_cast<TKEventLogHandler*>(m_queue->objectAtIndex(0));
    next->setDelegate(this);
    next->sendRequestToServer();
    return;
  }
  // Back to null, or the next arrival would find a queue and never be started.
  m_queue.reset();
}
