// TKTutorialBuyChicken: creation.
#include "TKTutorialBuyChicken.h"

TKTutorialBuyChicken* TKTutorialBuyChicken::create() { return engine::createAutoreleased<TKTutorialBuyChicken>(); }

TKTutorialBuyChicken* TKTutorialBuyChicken::getInstance(const std::string& layoutFile, const std::string& title) {
  TKTutorialBuyChicken* card = create();
  if (!card) return nullptr;
  card->m_layoutFile = layoutFile;
  card->m_title = title;
  return card;
}

bool TKTutorialBuyChicken::init() { return engine::Layer::init(); }
