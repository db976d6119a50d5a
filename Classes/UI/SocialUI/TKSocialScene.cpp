// TKSocialScene: creation and removal.
#include "TKSocialScene.h"

TKSocialScene* TKSocialScene::getInstance(int newFollowers) {
  TKSocialScene* panel = create();
  if (panel) panel->m_newFollowers = newFollowers;
  return panel;
}

TKSocialScene* TKSocialScene::create() { return engine::createAutoreleased<TKSocialScene>(); }

bool TKSocialScene::init() { return engine::Layer::init(); }

void TKSocialScene::removeSocialPanel() { removeFromParentAndCleanup(true); }

void TKSocialScene::completedAnimationSequenceNamed(const char*) {}
