// TKPopUpContainer: list operations; the container holds the head and each node the next.
#include "TKPopUpContainer.h"

#include "QueueNode.h"
#include "TKBasePopUp.h"

// Keeps popups in a singly linked chain in which the head owns the first entry and each entry owns
// the next. Links are moved by swapping, so no entry is dropped midway through a change. Removal
// goes through unlinkAfter, which keeps the count right, and then through takePopUp or
// deQueueObjectR, which differ in who must release the popup.
TKPopUpContainer::TKPopUpContainer() = default;

TKPopUpContainer::~TKPopUpContainer() {
  // One node at a time: a long chain would otherwise go down recursively.
  engine::RefPtr<QueueNode> node;
  node.swap(head);
  count = 0;
  while (node) {
    engine::RefPtr<QueueNode> next;
    // The successor is taken out first, so the assignment below frees one entry with an empty
    // link.
    next.swap(node->next);
    node = next;
  }
}

void TKPopUpContainer::push(TKBasePopUp* popUp) {
  auto node = engine::RefPtr<QueueNode>::adopt(new QueueNode(popUp, 0));
  node->next.swap(head);
  head.swap(node);
  ++count;
}

engine::RefPtr<QueueNode> TKPopUpContainer::unlinkAfter(QueueNode* before) {
  engine::RefPtr<QueueNode>& link = before ? before->next : head;
  engine::RefPtr<QueueNode> node;
  node.swap(link);
  if (node) {
    // The rest of the chain moves up into the emptied link, and the returned entry leaves with no
    // successor.
    link.swap(node->next);
    --count;
  }
  return node;
}

TKBasePopUp* TKPopUpContainer::takePopUp(engine::RefPtr<QueueNode> node) {
  TKBasePopUp* popUp = node->popUp.get();
  if (popUp) {
    // The entry's own reference ends with the entry, so the popup gets another, given back at the
    // autorelease drain.
    popUp->retain();
    popUp->autorelease();
  }
  return popUp;
}

TKBasePopUp* TKPopUpContainer::pop() {
  if (!head) return nullptr;
  return takePopUp(unlinkAfter(nullptr));
}

TKBasePopUp* TKPopUpContainer::popNextNode() {
  if (!head || !head->next) return nullptr;
  return takePopUp(unlinkAfter(head.get()));
}

TKBasePopUp* TKPopUpContainer::popPopUp(TKBasePopUp* popUp) {
  if (!popUp) return nullptr;
  if (head && head->popUp.get() == popUp) return pop();
  for (QueueNode* before = head.get(); before && before->next; before = before->next.get()) {
    if (before->next->popUp.get() == popUp) return takePopUp(unlinkAfter(before));
  }
  return nullptr;
}

TKBasePopUp* TKPopUpContainer::getHead() const { return head ? head->popUp.get() : nullptr; }

void TKPopUpContainer::enQueueObject(TKBasePopUp* popUp, int priority) {
  auto node = engine::RefPtr<QueueNode>::adopt(new QueueNode(popUp, priority));
  ++count;
  // Walking over links rather than entries lets the head be treated like any other. With
  // priorities 1, 2, 3 queued, a new 2 passes 1 and the old 2 and goes in before 3.
  engine::RefPtr<QueueNode>* link = &head;
  while (*link && (*link)->priority <= priority) link = &(*link)->next;
  node->next.swap(*link);
  link->swap(node);
}

TKBasePopUp* TKPopUpContainer::deQueueObjectR() {
  if (!head) return nullptr;
  engine::RefPtr<QueueNode> node = unlinkAfter(nullptr);
  TKBasePopUp* popUp = node->popUp.get();
  if (popUp) popUp->retain();
  return popUp;
}
