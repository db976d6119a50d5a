// TKTutorialBuyChicken: creation.
#include "TKTutorialBuyChicken.h"

TKTutorialBuyChicken* TKTutorialBuyChicken::create() { return engine::createAutoreleased<TKTutorialBuyChicken>(); }

bool TKTutorialBuyChicken::init() { return engine::Layer::init(); }
