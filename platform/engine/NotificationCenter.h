// Named notifications: observers (target, selector, name, optional sender filter), one per
// target and name; a post calls every matching observer with the posted object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class NotificationCenter {
 public:
  static NotificationCenter* getInstance();
  static NotificationCenter* existingInstance();
  static void destroyInstance();

  // A second observer for the same target and name is ignored. With a sender, only posts of
  // that sender (or of none) reach the observer.
  void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
  void removeObserver(Ref* target, const std::string& name);
  // Returns how many were removed.
  int removeAllObservers(Ref* target);
  void postNotification(const std::string& name) { postNotification(name, nullptr); }
  void postNotification(const std::string& name, Ref* object);
  bool isObserved(Ref* target, const std::string& name) const;
  size_t observerCount() const;

 private:
  struct Observer {
    Ref* target;
    SEL_CallFuncO selector;
    std::string name;
    Ref* sender;
    bool removed;
  };
  std::vector<Observer> observers_;
  int posting_ = 0;
  void compact();
};

}  // namespace engine
