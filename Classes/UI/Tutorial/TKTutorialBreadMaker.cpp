// TKTutorialBreadMaker: creation.
#include "TKTutorialBreadMaker.h"

TKTutorialBreadMaker* TKTutorialBreadMaker::create() { return engine::createAutoreleased<TKTutorialBreadMaker>(); }

TKTutorialBreadMaker* TKTutorialBreadMaker::getInstance(const std::string& layoutFile, const std::string& title) {
  TKTutorialBreadMaker* card = create();
  if (!card) return nullptr;
  card->m_layoutFile = layoutFile;
  card->m_title = title;
  return card;
}

bool TKTutorialBreadMaker::init() { return engine::Layer::init(); }
