// TKEnvironmentSubNode: creation and culling against the window.
#include "TKEnvironmentSubNode.h"

#include "HelloWorld.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/Director.h"

TKEnvironmentSubNode* TKEnvironmentSubNode::create() { return engine::createAutoreleased<TKEnvironmentSubNode>(); }

bool TKEnvironmentSubNode::init() { return engine::Node::init(); }

void TKEnvironmentSubNode::visit() {
  engine::Node* picture = getChildByTag(kPictureTag);
  engine::Node* parent = getParent();
  if (picture && parent) {
    // The margin on every side is one scaled picture size, whatever the picture's anchor.
    const engine::Point p = parent->convertToWorldSpace(picture->getPosition());
    TKMainController* controller = TKMainController::getMainController();
    engine::Node* farmLayer = controller ? controller->getMainLayer() : nullptr;
    const float sx = farmLayer ? farmLayer->getScaleX() : 1.0f;
    const float sy = farmLayer ? farmLayer->getScaleY() : 1.0f;
    const engine::Size& size = picture->getContentSize();
    const float w = size.width * sx;
    const float h = size.height * sy;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Skipped rather than made invisible: the drawing pass does not visit invisible nodes, so a
    // hidden section would never be tested again.
    if (p.x + w < 0 || p.x > window.width + w || p.y + h < 0 || p.y > window.height + h) return;
  }
  engine::Node::visit();
}
