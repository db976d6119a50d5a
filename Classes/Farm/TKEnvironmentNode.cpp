// TKEnvironmentNode: creation.
#include "TKEnvironmentNode.h"

TKEnvironmentNode* TKEnvironmentNode::create() { return engine::createAutoreleased<TKEnvironmentNode>(); }

bool TKEnvironmentNode::init() { return engine::Node::init(); }
