// TKCustomerAnimationUILoader: lets the layout reader build a TKCustomerAnimationUI where a
// document names the class "TKCustomerAnimationUI".
#pragma once

#include "platform/engine/LayerLoader.h"

class TKCustomerAnimationUILoader : public engine::LayerLoader {
 public:
  // A new loader, autoreleased.
  static TKCustomerAnimationUILoader* loader();
  // A new TKCustomerAnimationUI from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
