// TKTutorialBreadMaker: reading and filling the bread maker card.
#include "TKTutorialBreadMaker.h"

#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Makes the bread maker card and fills its labels, skipping those that are not bound. The same
// localised text goes into both empty labels.
TKTutorialBreadMaker* TKTutorialBreadMaker::create() { return engine::createAutoreleased<TKTutorialBreadMaker>(); }

TKTutorialBreadMaker* TKTutorialBreadMaker::getInstance(const std::string& layoutFile, const std::string& title) {
  return readCard<TKTutorialBreadMaker>(layoutFile, title);
}

void TKTutorialBreadMaker::fillCard(const std::string& title) {
  if (titleLable_) titleLable_->setString(title);
  const std::string empty = TKUtil::localisedText("TUTORIAL_BREAD_MAKER_EMPTY");
  if (emptyLabel1) emptyLabel1->setString(empty);
  if (emptyLabel2) emptyLabel2->setString(empty);
  // The base fillCard is not called, so the shared menu priority and background fit must be
  // applied here.
  fitCard();
}
