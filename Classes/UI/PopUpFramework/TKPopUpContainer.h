// TKPopUpContainer: a singly linked list of popups, used by the popup manager both as the stack
// of popups on screen (head = top) and as the priority queue of start-up popups (ascending
// priority, equal priorities in arrival order).
#pragma once

#include "platform/engine/Ref.h"

class QueueNode;
class TKBasePopUp;

class TKPopUpContainer : public engine::Ref {
 public:
  TKPopUpContainer();
  ~TKPopUpContainer() override;

  // A new head entry of priority 0.
  void push(TKBasePopUp* popUp);
  // Unlinks the head (or the entry below it) and returns its popup, which the container no
  // longer holds; the popup stays alive until the next autorelease drain. Null when there is no
  // such entry.
  TKBasePopUp* pop();
  TKBasePopUp* popNextNode();
  // Unlinks the entry of that popup wherever it stands and returns it as pop does; null when the
  // container does not hold it.
  TKBasePopUp* popPopUp(TKBasePopUp* popUp);
  // The head's popup, or null for an empty container.
  TKBasePopUp* getHead() const;
  unsigned getCount() const { return count; }
  // Inserts before the first entry of greater priority; last when there is none.
  void enQueueObject(TKBasePopUp* popUp, int priority);
  // Unlinks the head and returns its popup retained once for the caller; null when empty.
  TKBasePopUp* deQueueObjectR();

 private:
  // Drops the unlinked node and hands its popup over without letting it die at once.
  static TKBasePopUp* takePopUp(engine::RefPtr<QueueNode> node);
  // Unlinks the entry after `before` (the head for null) and returns it.
  engine::RefPtr<QueueNode> unlinkAfter(QueueNode* before);

  engine::RefPtr<QueueNode> head;  // each entry holds the next
  unsigned count = 0;
};
