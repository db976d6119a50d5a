// TKTutorialBuyChicken: reading and filling the chicken card.
#include "TKTutorialBuyChicken.h"

#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Makes the chicken card and fills its labels, skipping those that are not bound. The name and
// description are localised, while the price is the fixed kPrice text.
TKTutorialBuyChicken* TKTutorialBuyChicken::create() { return engine::createAutoreleased<TKTutorialBuyChicken>(); }

TKTutorialBuyChicken* TKTutorialBuyChicken::getInstance(const std::string& layoutFile, const std::string& title) {
  return readCard<TKTutorialBuyChicken>(layoutFile, title);
}

void TKTutorialBuyChicken::fillCard(const std::string& title) {
  if (titleLable_) titleLable_->setString(title);
  if (pricelbl) pricelbl->setString(kPrice);
  if (desclbl) desclbl->setString(TKUtil::localisedText("TUTORIAL_CHICKEN_BUY_ITEM_DESC"));
  if (chickenTitlelbl) chickenTitlelbl->setString(TKUtil::localisedText("TUTORIAL_CHICKEN_BUY_ITEM_NAME"));
  // The base fillCard is not called, so without this the confirm menu would miss its touch
  // priority.
  fitCard();
}
