// QueueNode: holds its popup.
#include "QueueNode.h"

#include "TKBasePopUp.h"

// Builds a list entry that retains its popup and has no successor.
QueueNode::QueueNode(TKBasePopUp* popUpToHold, int entryPriority)
    : priority(entryPriority), popUp(engine::RefPtr<TKBasePopUp>::retain(popUpToHold)) {}

QueueNode::~QueueNode() = default;
