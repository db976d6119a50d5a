// TKMoleMine: reading the mine's document, its timelines and hit test.
#include "TKMoleMine.h"

#include "KWLog.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

namespace {
const char* const kStateTimelines[] = {"locked", "free", "processing", "completed"};
}  // namespace

TKMoleMine* TKMoleMine::getInstance() {
  TKMoleMine* node = engine::createAutoreleasedWith<TKMoleMine>([](TKMoleMine& n) { return n.init(); });
  if (!node) return nullptr;
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  engine::Node* root = reader->readNodeGraphFromFile("TKMoleMine.ccbi");
  if (!root) {
    KWLog::log("\n LOG: TKMoleMine:: no mine document");
    return node;
  }
  node->addChild(root);
  node->setContentSize(root->getContentSize());
  node->setAnimationManager(reader->getAnimationManager());
  return node;
}

TKMoleMine* TKMoleMine::create() { return engine::createAutoreleased<TKMoleMine>(); }

TKMoleMine::~TKMoleMine() = default;

void TKMoleMine::playAnimation(tk_kMineState state) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  const int index = static_cast<int>(state);
  if (!manager || index < 0 || index > 3) return;
  if (manager->hasSequence(kStateTimelines[index])) manager->runAnimationsForSequenceNamed(kStateTimelines[index]);
}

bool TKMoleMine::handleSingleTouchEvent(GridPoint, const engine::Point& point) {
  if (getChildrenCount() == 0) return false;
  const engine::Point local = convertToNodeSpace(point);
  const engine::Size size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
