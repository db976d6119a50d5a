// What a layout document's binding target implements to receive its named members and the
// custom properties of its node.
#pragma once

#include "platform/engine/LayoutValue.h"

namespace engine {

class Node;
class Ref;

class MemberVariableAssigner {
 public:
  virtual ~MemberVariableAssigner() = default;
  // Answers whether the target took the node; a taker retains what it keeps.
  virtual bool onAssignCCBMemberVariable(Ref* target, const char* memberVariableName, Node* node) = 0;
  // A custom property of the target's own node; answers whether it was taken.
  virtual bool onAssignCCBCustomProperty(Ref* target, const char* memberVariableName, const LayoutValue& value) {
    (void)target, (void)memberVariableName, (void)value;
    return false;
  }
};

}  // namespace engine
