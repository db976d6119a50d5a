// TKMessageScene: creation.
#include "TKMessageScene.h"

TKMessageScene* TKMessageScene::create() { return engine::createAutoreleased<TKMessageScene>(); }

bool TKMessageScene::init() { return engine::Layer::init(); }

void TKMessageScene::completedAnimationSequenceNamed(const char*) {}
