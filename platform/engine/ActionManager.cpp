// The action manager.
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Array.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {

namespace {
ActionManager* g_current = nullptr;
}

struct ActionManager::Entry {
  Node* target = nullptr;
  uint64_t arrival = 0;
  bool paused = false;
  bool dormant = false;
  uint64_t activeFrom = 0;         // the first update that steps it since it was made active
  uint64_t pausedIn = UINT64_MAX;  // the update during which it was last paused
  std::vector<Action*> actions;
};

ActionManager::ActionManager() { g_current = this; }

ActionManager::~ActionManager() {
  removeAllActions();
  for (Node* root : dormantRoots_) root->release();
  dormantRoots_.clear();
  if (g_current == this) g_current = nullptr;
}

ActionManager* ActionManager::existingInstance() { return g_current; }

ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : it->second.get();
}

// Only for a node that is alive: most never run an action, and one never known needs no lookup.
// An action's target may be stale once its entry is gone: that goes to find.
ActionManager::Entry* ActionManager::findLive(Node* target) const {
  return target && target->knownToActions_ ? find(target) : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* entry = findLive(target);
  if (!entry) {
    auto created = std::make_unique<Entry>();
    created->target = target;
    created->arrival = nextArrival_++;
    created->paused = paused;
    created->dormant = inDormantTree(target);
    entry = created.get();
    entries_[target] = std::move(created);
    target->knownToActions_ = true;
    order_.emplace(entry->arrival, target);
    if (!paused && !entry->dormant) activate(entry);
    target->retain();
  }
  if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end()) {
    log("ActionManager: the action is already running");
    return;
  }
  action->retain();
  entry->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAt(Entry* entry, size_t index) {
  Action* action = entry->actions[index];
  entry->actions.erase(entry->actions.begin() + static_cast<long>(index));
  action->release();
}

void ActionManager::dropIfEmpty(Node* target) {
  Entry* entry = find(target);
  if (!entry || !entry->actions.empty()) return;
  if (!entry->paused && !entry->dormant) deactivate(entry);
  order_.erase(entry->arrival);
  entries_.erase(target);
  target->release();
}

// A target made active during an update waits for the next one, unless it was active when this one
// began and only paused meanwhile.
void ActionManager::activate(Entry* entry) {
  if (!updating_) entry->activeFrom = frame_;
  else if (entry->pausedIn != frame_) entry->activeFrom = frame_ + 1;
  active_.emplace(entry->arrival, entry);
}

void ActionManager::deactivate(Entry* entry) {
  if (updating_) entry->pausedIn = frame_;
  active_.erase(entry->arrival);
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  targets.reserve(order_.size());
  for (const auto& item : order_) targets.push_back(item.second);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  RefPtr<Node> keep = RefPtr<Node>::retain(target);
  std::vector<Action*> actions;
  actions.swap(entry->actions);
  dropIfEmpty(target);
  for (Action* action : actions) action->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Entry* entry = find(target);
  if (!entry) return;
  auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
  if (it == entry->actions.end()) return;
  RefPtr<Node> keep = RefPtr<Node>::retain(target);
  removeAt(entry, static_cast<size_t>(it - entry->actions.begin()));
  dropIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->actions.size(); ++i) {
    if (entry->actions[i]->getTag() == tag) {
      RefPtr<Node> keep = RefPtr<Node>::retain(target);
      removeAt(entry, i);
      dropIfEmpty(target);
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  Entry* entry = find(target);
  if (!entry) return nullptr;
  for (Action* action : entry->actions) {
    if (action->getTag() == tag) return action;
  }
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  Entry* entry = find(target);
  return entry ? static_cast<unsigned>(entry->actions.size()) : 0;
}

void ActionManager::pauseTarget(Node* target) {
  Entry* entry = findLive(target);
  if (!entry || entry->paused) return;
  entry->paused = true;
  if (!entry->dormant) deactivate(entry);
}

void ActionManager::resumeTarget(Node* target) {
  Entry* entry = findLive(target);
  if (!entry || !entry->paused) return;
  entry->paused = false;
  if (!entry->dormant) activate(entry);
}

bool ActionManager::inDormantTree(Node* node) const {
  if (dormantRoots_.empty()) return false;
  for (; node; node = node->getParent()) {
    if (dormantRoots_.count(node)) return true;
  }
  return false;
}

void ActionManager::setTreeDormant(Node* root, bool dormant) {
  if (!root || isTreeDormant(root) == dormant) return;
  if (dormant) {
    root->retain();
    dormantRoots_.insert(root);
  } else {
    dormantRoots_.erase(root);
  }
  // Under a dormant ancestor the tree stays dormant as it is.
  if (!inDormantTree(root->getParent())) markDormant(root, dormant);
  if (!dormant) root->release();
}

bool ActionManager::isTreeDormant(Node* root) const { return dormantRoots_.count(root) > 0; }

// Waking leaves the trees dormant on their own as they are.
void ActionManager::markDormant(Node* node, bool dormant) {
  if (Entry* entry = findLive(node); entry && entry->dormant != dormant) {
    entry->dormant = dormant;
    if (!entry->paused) {
      if (dormant) deactivate(entry);
      else activate(entry);
    }
  }
  if (node->getChildrenCount() == 0) return;  // most are leaves: no list of children made
  Array* children = node->getChildren();
  for (unsigned i = 0; children && i < children->count(); ++i) {
    auto* child = static_cast<Node*>(children->objectAtIndex(i));
    if (dormant || !dormantRoots_.count(child)) markDormant(child, dormant);
  }
}

bool ActionManager::isTargetPaused(Node* target) const {
  Entry* entry = find(target);
  return entry && entry->paused;
}

// Walks the active targets by arrival from a cursor, so that targets dropped, paused or added by
// an action's step cost no copy of the list: one added or resumed meanwhile waits for the next
// frame, as do actions added to a target while it steps.
void ActionManager::update(float dt) {
  if (active_.empty()) return;
  ++frame_;
  const bool outer = !updating_;
  updating_ = true;
  for (auto it = active_.begin(); it != active_.end();) {
    const uint64_t arrival = it->first;
    Entry* entry = it->second;
    if (entry->activeFrom <= frame_) stepTarget(entry, dt);
    it = active_.upper_bound(arrival);
  }
  if (outer) updating_ = false;
}

void ActionManager::stepTarget(Entry* entry, float dt) {
  Node* target = entry->target;
  RefPtr<Node> keep = RefPtr<Node>::retain(target);
  // The target's actions as the frame found them, each held while it steps.
  const size_t base = stepping_.size();
  for (Action* action : entry->actions) {
    action->retain();
    stepping_.push_back(action);
  }
  const size_t end = stepping_.size();
  size_t i = base;
  for (; i < end; ++i) {
    Action* action = stepping_[i];
    entry = find(target);
    if (!entry || entry->paused || entry->dormant) break;
    const bool single = entry->actions.size() == 1 && entry->actions.front() == action;
    if (!single && std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end()) {
      action->release();  // stopped meanwhile
      continue;
    }
    action->step(dt);
    if (action->isDone()) {
      action->stop();
      removeAction(action);
    }
    action->release();
  }
  for (; i < end; ++i) stepping_[i]->release();
  stepping_.resize(base);
}

}  // namespace engine
