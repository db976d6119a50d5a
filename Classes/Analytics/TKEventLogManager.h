// TKEventLogManager: the serial queue of the currency event log. Handlers run one after another
// in the order they arrive; each starts when the one before it has reported.
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKEventLogHandler;

class TKEventLogManager : public engine::Ref {
 public:
  TKEventLogManager();
  ~TKEventLogManager() override;

  // Appends the handler (retained) and starts it when the queue was empty.
  void updateHandlerQueue(TKEventLogHandler* handler);
  // A handler has finished (null: start the queue): it leaves, and the next one starts.
  void handlerCallback(TKEventLogHandler* finished);

  // The handlers waiting or in flight; null while there are none.
  engine::Array* getQueue() const { return m_queue.get(); }

 private:
  engine::RefPtr<engine::Array> m_queue;
};
