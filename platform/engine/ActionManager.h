// Runs the actions of every target each frame, in the order targets got their first action.
// It retains each target that has actions and each action until it is done or stopped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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
  // A dormant tree's actions wait, unstepped, until it wakes, and go on from where they stood:
  // those its nodes have and those started in it meanwhile. Pausing is apart (a node paused
  // while dormant stays paused when it wakes), timers run on, and a tree dormant inside a waking
  // one stays dormant. A dormant root is held until it wakes.
  void setTreeDormant(Node* root, bool dormant);
  bool isTreeDormant(Node* root) const;

  void update(float dt);

 private:
  struct Entry;
  Entry* find(Node* target) const;
  Entry* findLive(Node* target) const;
  void dropIfEmpty(Node* target);
  void removeAt(Entry* entry, size_t index);

  // Keeps active_ to the targets that are neither paused nor dormant.
  void activate(Entry* entry);
  void deactivate(Entry* entry);
  void stepTarget(Entry* entry, float dt);
  bool inDormantTree(Node* node) const;
  void markDormant(Node* node, bool dormant);

  std::unordered_map<Node*, std::unique_ptr<Entry>> entries_;
  std::map<uint64_t, Node*> order_;  // targets by arrival, the order they got actions
  // The unpaused targets by arrival, the only ones a frame walks: paused ones cost it nothing.
  // Finding, adding and dropping one costs the logarithm of their number, so a frame where
  // many actions end stays linear.
  std::map<uint64_t, Entry*> active_;
  uint64_t nextArrival_ = 0;
  uint64_t frame_ = 0;  // counts the updates; a target made active during one waits for the next
  bool updating_ = false;
  std::unordered_set<Node*> dormantRoots_;
  std::vector<Action*> stepping_;  // one target's actions of this frame, kept between targets
};

}  // namespace engine
