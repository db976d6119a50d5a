// TKDecorationUI: reading the decoration's document and forwarding the ends of its sequences.
#include "TKDecorationUI.h"

#include "KWLog.h"
#include "TKUIDecoration.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

TKDecorationUI* TKDecorationUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  TKDecorationUI* node = engine::createAutoreleasedWith<TKDecorationUI>([](TKDecorationUI& n) { return n.init(); });
  if (!node) return nullptr;
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(rootPath);
  engine::Node* root = reader->readNodeGraphFromFile(filePath.c_str());
  if (!root) {
    KWLog::log("\n LOG: TKDecorationUI:: no animation in %s", filePath.c_str());
    return node;
  }
  node->addChild(root);
  node->setAnimationManager(reader->getAnimationManager());
  return node;
}

void TKDecorationUI::onEnter() {
  engine::Node::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKDecorationUI::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Node::onExit();
}

TKDecorationUI* TKDecorationUI::create() { return engine::createAutoreleased<TKDecorationUI>(); }

TKDecorationUI::~TKDecorationUI() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
}

void TKDecorationUI::changeState(const std::string& sequence) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->hasSequence(sequence)) manager->runAnimationsForSequenceNamed(sequence.c_str());
}

void TKDecorationUI::completedAnimationSequenceNamed(const char* name) {
  if (m_delegate) m_delegate->completedAnimationSequenceNamed(name);
}
