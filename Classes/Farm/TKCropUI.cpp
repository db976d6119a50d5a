// TKCropUI: reading the document and forwarding the ends of its sequences.
#include "TKCropUI.h"

#include "KWLog.h"
#include "TKUIPllowPatch.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Ref.h"

TKCropUI* TKCropUI::getInstance(const std::string& filePath, const std::string& rootPath) {
  TKCropUI* node = engine::createAutoreleasedWith<TKCropUI>([](TKCropUI& n) { return n.init(); });
  if (!node) return nullptr;
  engine::RefPtr<engine::LayoutReader> reader =
      engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
  reader->setRootPath(rootPath);
  engine::Node* root = reader->readNodeGraphFromFile(filePath.c_str());
  if (!root) {
    KWLog::log("\n LOG: TKCropUI:: no animation in %s", filePath.c_str());
    return node;
  }
  node->addChild(root);
  node->setAnimationManager(reader->getAnimationManager());
  return node;
}

TKCropUI* TKCropUI::create() { return engine::createAutoreleased<TKCropUI>(); }

bool TKCropUI::init() { return engine::Node::init(); }

TKCropUI::~TKCropUI() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
}

void TKCropUI::onEnter() {
  engine::Node::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKCropUI::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Node::onExit();
}

void TKCropUI::changeState(const std::string& sequence) {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (manager && manager->hasSequence(sequence)) manager->runAnimationsForSequenceNamed(sequence.c_str());
}

void TKCropUI::completedAnimationSequenceNamed(const char* name) {
  if (!m_delegate || !name || std::string(name) != "4") return;
  // Both stay alive until this returns: emptying the patch takes this node off it.
  engine::RefPtr<TKCropUI> self = engine::RefPtr<TKCropUI>::retain(this);
  engine::RefPtr<TKUIPllowPatch> patch = engine::RefPtr<TKUIPllowPatch>::retain(m_delegate);
  patch->playSiloAnimation();
  // Empties the patch, which also takes this node away.
  patch->setStaticImage(0);
}
