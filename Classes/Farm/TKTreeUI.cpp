// TKTreeUI: reading the document and forwarding the ends of its sequences.
#include "TKTreeUI.h"

#include "KWLog.h"
#include "TKUITree.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

TKTreeUI* TKTreeUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  TKTreeUI* node = engine::createAutoreleasedWith<TKTreeUI>([](TKTreeUI& n) { return n.init(); });
  if (!node) return nullptr;
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(rootPath);
  engine::Node* root = reader->readNodeGraphFromFile(filePath.c_str());
  if (!root) {
    KWLog::log("\n LOG: TKTreeUI:: no animation in %s", filePath.c_str());
    return node;
  }
  node->addChild(root);
  node->setAnimationManager(reader->getAnimationManager());
  return node;
}

TKTreeUI* TKTreeUI::create() { return engine::createAutoreleased<TKTreeUI>(); }

bool TKTreeUI::init() { return engine::Node::init(); }

TKTreeUI::~TKTreeUI() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
}

void TKTreeUI::onEnter() {
  engine::Node::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKTreeUI::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Node::onExit();
}

void TKTreeUI::changeState(const std::string& sequence) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->hasSequence(sequence)) manager->runAnimationsForSequenceNamed(sequence.c_str());
}

void TKTreeUI::completedAnimationSequenceNamed(const char* name) {
  if (m_delegate) m_delegate->completedAnimationSequenceNamed(name ? name : "");
}
