// TKEnvironmentSubNode: creation.
#include "TKEnvironmentSubNode.h"

TKEnvironmentSubNode* TKEnvironmentSubNode::create() { return engine::createAutoreleased<TKEnvironmentSubNode>(); }

bool TKEnvironmentSubNode::init() { return engine::Node::init(); }
