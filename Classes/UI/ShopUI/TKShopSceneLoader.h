// TKShopSceneLoader: lets the layout reader build a TKShopScene where a document names the class
// "ShopScene".
#pragma once

#include "platform/engine/NodeLoader.h"

class TKShopSceneLoader : public engine::NodeLoader {
 public:
  // A new loader, autoreleased.
  static TKShopSceneLoader* loader();
  // A new TKShopScene from its create(); the parent and the reader are not used.
  engine::Node* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
