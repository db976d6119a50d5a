// TKTrainOrderItemMenuCell: one order of a train car. Here so far: the node the layout reader makes
// (create and init); not built yet: its layout document, members and behaviour.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/TableViewCell.h"

class TKTrainOrderItemMenuCell : public engine::TableViewCell, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTrainOrderItemMenuCell* create();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;
};
