// TKChangeFarmNameUILoader: makes TKChangeFarmNameUI nodes for the layout reader.
#include "TKChangeFarmNameUILoader.h"

#include "TKChangeFarmNameUI.h"

TKChangeFarmNameUILoader* TKChangeFarmNameUILoader::loader() {
  auto* made = new TKChangeFarmNameUILoader();
  made->autorelease();
  return made;
}

engine::Node* TKChangeFarmNameUILoader::createNode(engine::Node*, engine::LayoutReader*) { return TKChangeFarmNameUI::create(); }
