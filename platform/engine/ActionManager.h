// Runs the actions of every target each frame, in the order targets got their first action.
// It retains each target that has actions and each action until it is done or stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  static ActionManager* existingInstance();

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, Node* target) const;
  unsigned numberOfRunningActionsInTarget(Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;

  void update(float dt);

 private:
  struct Entry;
  Entry* find(Node* target) const;
  void dropIfEmpty(Node* target);
  void removeAt(Entry* entry, size_t index);

  // Keeps active_ to the targets that are not paused.
  void activate(Entry* entry);
  void deactivate(Node* target);

  std::unordered_map<Node*, std::unique_ptr<Entry>> entries_;
  std::vector<Node*> order_;  // targets in the order they got actions
  // The unpaused targets by arrival, the only ones a frame walks: paused ones cost it nothing.
  std::vector<std::pair<uint64_t, Node*>> active_;
  uint64_t nextArrival_ = 0;
};

}  // namespace engine
