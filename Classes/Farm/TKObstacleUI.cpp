// TKObstacleUI: reading the document and forwarding the ends of its sequences.
#include "TKObstacleUI.h"

#include "KWLog.h"
#include "TKUIObstacle.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

TKObstacleUI* TKObstacleUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  TKObstacleUI* node = engine::createAutoreleasedWith<TKObstacleUI>([](TKObstacleUI& n) { return n.init(); });
  if (!node) return nullptr;
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(rootPath);
  engine::Node* root = reader->readNodeGraphFromFile(filePath.c_str());
  if (!root) {
    KWLog::log("\n LOG: TKObstacleUI:: no animation in %s", filePath.c_str());
    return node;
  }
  node->addChild(root);
  node->setAnimationManager(reader->getAnimationManager());
  return node;
}

TKObstacleUI* TKObstacleUI::create() { return engine::createAutoreleased<TKObstacleUI>(); }

bool TKObstacleUI::init() { return engine::Node::init(); }

TKObstacleUI::~TKObstacleUI() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
}

void TKObstacleUI::onEnter() {
  engine::Node::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKObstacleUI::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Node::onExit();
}

void TKObstacleUI::changeState(const std::string& sequence) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->hasSequence(sequence)) manager->runAnimationsForSequenceNamed(sequence.c_str());
}

void TKObstacleUI::completedAnimationSequenceNamed(const char* name) {
  if (m_delegate) m_delegate->completedAnimationSequenceNamed(name ? name : "");
}
