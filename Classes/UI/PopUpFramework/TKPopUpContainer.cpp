// TKPopUpContainer: list operations; nodes are owned by the container.
#include "TKPopUpContainer.h"

#include "QueueNode.h"
#include "TKBasePopUp.h"

TKPopUpContainer::~TKPopUpContainer() {
  QueueNode* node = head;
  head = nullptr;
  count = 0;
  while (node) {
    QueueNode* next = node->next;
    node->release();
    node = next;
  }
}

void TKPopUpContainer::push(TKBasePopUp* popUp) {
  QueueNode* node = new QueueNode(popUp, 0);
  node->next = head;
  head = node;
  ++count;
}

TKBasePopUp* TKPopUpContainer::takePopUp(QueueNode* node) {
  TKBasePopUp* popUp = node->popUp.get();
  if (popUp) {
    popUp->retain();
    popUp->autorelease();
  }
  node->next = nullptr;
  node->release();
  return popUp;
}

TKBasePopUp* TKPopUpContainer::pop() {
  if (!head) return nullptr;
  QueueNode* node = head;
  head = node->next;
  --count;
  return takePopUp(node);
}

TKBasePopUp* TKPopUpContainer::popNextNode() {
  if (!head || !head->next) return nullptr;
  QueueNode* node = head->next;
  head->next = node->next;
  --count;
  return takePopUp(node);
}

TKBasePopUp* TKPopUpContainer::popPopUp(TKBasePopUp* popUp) {
  if (!popUp) return nullptr;
  if (head && head->popUp.get() == popUp) return pop();
  for (QueueNode* before = head; before && before->next; before = before->next) {
    if (before->next->popUp.get() != popUp) continue;
    QueueNode* node = before->next;
    before->next = node->next;
    --count;
    return takePopUp(node);
  }
  return nullptr;
}

TKBasePopUp* TKPopUpContainer::getHead() const { return head ? head->popUp.get() : nullptr; }

void TKPopUpContainer::enQueueObject(TKBasePopUp* popUp, int priority) {
  QueueNode* node = new QueueNode(popUp, priority);
  ++count;
  if (!head || head->priority > priority) {
    node->next = head;
    head = node;
    return;
  }
  QueueNode* before = head;
  while (before->next && before->next->priority <= priority) before = before->next;
  node->next = before->next;
  before->next = node;
}

TKBasePopUp* TKPopUpContainer::deQueueObjectR() {
  if (!head) return nullptr;
  QueueNode* node = head;
  head = node->next;
  --count;
  TKBasePopUp* popUp = node->popUp.get();
  if (popUp) popUp->retain();
  node->next = nullptr;
  node->release();
  return popUp;
}
