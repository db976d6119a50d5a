// TKShopScene: creation, showing and hiding.
#include "TKShopScene.h"

TKShopScene* TKShopScene::getInstance(int category) {
  TKShopScene* panel = create();
  if (panel) panel->m_selectedTab = category;
  return panel;
}

TKShopScene* TKShopScene::create() { return engine::createAutoreleased<TKShopScene>(); }

bool TKShopScene::init() { return engine::Layer::init(); }

void TKShopScene::showShopPanel(bool show, bool removeWhenHidden) {
  setVisible(show);
  if (!show && removeWhenHidden) removeFromParentAndCleanup(true);
}

void TKShopScene::completedAnimationSequenceNamed(const char*) {}
