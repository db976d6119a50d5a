// TKTutorialMessageLayer: creation.
#include "TKTutorialMessageLayer.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"

TKTutorialMessageLayer* TKTutorialMessageLayer::create() { return engine::createAutoreleased<TKTutorialMessageLayer>(); }

TKTutorialMessageLayer* TKTutorialMessageLayer::getInstance(const std::string& message, int number) {
  TKTutorialMessageLayer* box = create();
  if (!box) return nullptr;
  box->m_message = number == 0 ? message : KWLocaleManager::formatText(message, {std::to_string(number)});
  return box;
}

bool TKTutorialMessageLayer::init() { return engine::Layer::init(); }
