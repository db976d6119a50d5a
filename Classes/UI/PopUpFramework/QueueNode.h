// QueueNode: one entry of a TKPopUpContainer: a start-up priority (0 on the stack), the next
// entry and the popup, both held for the node's life.
#pragma once

#include "platform/engine/Ref.h"

class TKBasePopUp;

class QueueNode : public engine::Ref {
 public:
  QueueNode(TKBasePopUp* popUp, int priority);
  ~QueueNode() override;

  int priority = 0;
  engine::RefPtr<QueueNode> next;
  engine::RefPtr<TKBasePopUp> popUp;
};
