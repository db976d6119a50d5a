// TKEnvironmentNode: the root of the farm's surrounding scenery, read from "TKEnvironment.ccbi".
// The document binds no members and names no selectors.
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Node.h"
#include "platform/engine/SelectorResolver.h"

class TKEnvironmentNode : public engine::Node, public KWLayoutMembers, public engine::SelectorResolver {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKEnvironmentNode* create();
  // The scenery read from its document with the shared loader library (autoreleased), or none
  // when the document is missing or unreadable.
  static engine::Node* getInstance();
  bool init() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
};
