// QueueNode: holds its popup.
#include "QueueNode.h"

#include "TKBasePopUp.h"

QueueNode::QueueNode(TKBasePopUp* popUpToHold, int entryPriority) : priority(entryPriority), popUp(popUpToHold) {
  if (popUp) popUp->retain();
}

QueueNode::~QueueNode() {
  if (popUp) popUp->release();
}
