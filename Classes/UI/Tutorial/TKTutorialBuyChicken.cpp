// TKTutorialBuyChicken: reading and filling the chicken card.
#include "TKTutorialBuyChicken.h"

#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

TKTutorialBuyChicken* TKTutorialBuyChicken::create() { return engine::createAutoreleased<TKTutorialBuyChicken>(); }

TKTutorialBuyChicken* TKTutorialBuyChicken::getInstance(const std::string& layoutFile, const std::string& title) {
  return readCard<TKTutorialBuyChicken>(layoutFile, title);
}

void TKTutorialBuyChicken::fillCard(const std::string& title) {
  if (titleLable_) titleLable_->setString(title);
  if (pricelbl) pricelbl->setString(kPrice);
  if (desclbl) desclbl->setString(TKUtil::localisedText("TUTORIAL_CHICKEN_BUY_ITEM_DESC"));
  if (chickenTitlelbl) chickenTitlelbl->setString(TKUtil::localisedText("TUTORIAL_CHICKEN_BUY_ITEM_NAME"));
  fitCard();
}

bool TKTutorialBuyChicken::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "desclbl", node, desclbl) ||
         KW_BIND_LAYOUT_MEMBER(name, "pricelbl", node, pricelbl) ||
         KW_BIND_LAYOUT_MEMBER(name, "chickenTitlelbl", node, chickenTitlelbl) ||
         TKTutorialCommonPopUp::onAssignCCBMemberVariable(target, name, node);
}
