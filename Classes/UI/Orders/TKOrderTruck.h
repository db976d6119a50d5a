// TKOrderTruck: the delivery truck. Here so far: the node the layout reader makes (create and
// init), the one shared truck with its parent node and start position; not built yet: its layout
// document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Node.h"

class TKOrderTruck : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrderTruck* create();
  // The one truck of the farm, made on first use; purgeSharedInstance drops it.
  static TKOrderTruck* sharedInstance();
  static void purgeSharedInstance();
  bool init() override;

  // The farm-layer node the truck drives in; not owned.
  void setParentNode(engine::Node* node) { m_parentNode = node; }
  engine::Node* getParentNode() const { return m_parentNode; }
  // 0 at its normal place, 1 away from the farm.
  void resetTruckPosition(int position) { m_startPosition = position; }
  int getStartPosition() const { return m_startPosition; }
  // Whether the tap (in world space) lands on the truck; what the truck then does is not built
  // yet.
  bool handleSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  engine::Node* m_parentNode = nullptr;
  int m_startPosition = 0;
};
