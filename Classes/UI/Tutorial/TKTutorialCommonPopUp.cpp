// TKTutorialCommonPopUp: reading and filling a card, its touches and the confirm button.
#include "TKTutorialCommonPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

// Gives tutorial cards their shared behaviour: filling the title, fitting the card and handling
// the confirm button. The layer and its confirm menu both use kTouchPriority. A confirm press is
// resolved by name to confirmButtonPressed, which passes control to the tutorial manager.
TKTutorialCommonPopUp::TKTutorialCommonPopUp() : TKLayoutLayer<engine::Layer>(kTouchPriority) {}

TKTutorialCommonPopUp* TKTutorialCommonPopUp::create() { return engine::createAutoreleased<TKTutorialCommonPopUp>(); }

TKTutorialCommonPopUp* TKTutorialCommonPopUp::getInstance(const std::string& layoutFile, const std::string& title) {
  return readCard<TKTutorialCommonPopUp>(layoutFile, title);
}

void TKTutorialCommonPopUp::fillCard(const std::string& title) {
  if (titleLable_) {
    titleLable_->setString(title);
    // Runs after setString so that the font size is adjusted for the new title, between the two
    // limits.
    TKUtil::adjustLabelFontSize(titleLable_.get(), kTitleMinFontSize, kTitleMaxFontSize);
  }
  fitCard();
}

// Overrides of fillCard that skip the base version call this themselves.
void TKTutorialCommonPopUp::fitCard() {
  if (confirmMenu) confirmMenu->setHandlerPriority(kTouchPriority);
  if (backgroundSprite_) TKUtil::exactFitResolution(backgroundSprite_.get());
}

void TKTutorialCommonPopUp::confirmButtonPressed(engine::Ref*) {
  // Finishing the step removes the card.
  engine::RefPtr<TKTutorialCommonPopUp> self = engine::RefPtr<TKTutorialCommonPopUp>::retain(this);
  // The local reference keeps the card alive until this method returns, even if finishing the step
  // releases the others.
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKTutorialManager::finishRecordedStep();
}

engine::SEL_MenuHandler TKTutorialCommonPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                              const char* selectorName) {
  // Only selectors aimed at this card are resolved; another target gets null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKTutorialCommonPopUp::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
