// The action manager.
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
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
  std::vector<Action*> actions;
};

ActionManager::ActionManager() { g_current = this; }

ActionManager::~ActionManager() {
  removeAllActions();
  if (g_current == this) g_current = nullptr;
}

ActionManager* ActionManager::existingInstance() { return g_current; }

ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* entry = find(target);
  if (!entry) {
    auto created = std::make_unique<Entry>();
    created->target = target;
    created->arrival = nextArrival_++;
    created->paused = paused;
    entry = created.get();
    entries_[target] = std::move(created);
    order_.push_back(target);
    if (!paused) activate(entry);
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
  if (!entry->paused) deactivate(target);
  entries_.erase(target);
  order_.erase(std::find(order_.begin(), order_.end(), target));
  target->release();
}

void ActionManager::activate(Entry* entry) {
  const std::pair<uint64_t, Node*> item(entry->arrival, entry->target);
  active_.insert(std::lower_bound(active_.begin(), active_.end(), item), item);
}

void ActionManager::deactivate(Node* target) {
  auto it = std::find_if(active_.begin(), active_.end(), [target](const auto& item) { return item.second == target; });
  if (it != active_.end()) active_.erase(it);
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets = order_;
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
  Entry* entry = find(target);
  if (!entry || entry->paused) return;
  entry->paused = true;
  deactivate(target);
}

void ActionManager::resumeTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry || !entry->paused) return;
  entry->paused = false;
  activate(entry);
}

bool ActionManager::isTargetPaused(Node* target) const {
  Entry* entry = find(target);
  return entry && entry->paused;
}

void ActionManager::update(float dt) {
  if (active_.empty()) return;
  std::vector<Node*> running;
  running.reserve(active_.size());
  for (const auto& item : active_) running.push_back(item.second);
  std::vector<RefPtr<Node>> targets = retainAll<Node>(running);
  for (const RefPtr<Node>& target : targets) {
    Entry* entry = find(target.get());
    if (!entry || entry->paused) continue;
    std::vector<RefPtr<Action>> actions = retainAll<Action>(entry->actions);
    for (const RefPtr<Action>& action : actions) {
      entry = find(target.get());
      if (!entry || entry->paused) break;
      auto it = std::find(entry->actions.begin(), entry->actions.end(), action.get());
      if (it == entry->actions.end()) continue;  // stopped meanwhile
      action->step(dt);
      if (!action->isDone()) continue;
      action->stop();
      removeAction(action.get());
    }
  }
}

}  // namespace engine
