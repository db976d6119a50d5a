// QueueNode: one entry of a TKPopUpContainer: a start-up priority (0 on the stack), the next
// entry (not retained) and the popup, retained for the node's life.
#pragma once

#include "platform/engine/Ref.h"

class TKBasePopUp;

class QueueNode : public engine::Ref {
 public:
  QueueNode(TKBasePopUp* popUp, int priority);
  ~QueueNode() override;

  int priority = 0;
  QueueNode* next = nullptr;  // the container holds a reference to every entry of its chain
  engine::RefPtr<TKBasePopUp> popUp;
};
