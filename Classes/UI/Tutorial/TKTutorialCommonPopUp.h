// TKTutorialCommonPopUp: the tutorial's full-screen card with a single confirm button, read from
// the step's layout document; apart from its title its content is the document's. The confirm
// button finishes the running step. While shown it takes every touch that misses the button.
// TKTutorialBuyChicken and TKTutorialBreadMaker are cards of their own layouts built the same way.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKTutorialCommonPopUp : public TKLayoutLayer<engine::Layer> {
 public:
  static constexpr int kTouchPriority = -132;
  // The common title takes the largest size from this down to the minimum at which it fits.
  static constexpr float kTitleMaxFontSize = 45;
  static constexpr float kTitleMinFontSize = 30;

  // A new, initialised node (autoreleased), or none.
  TKTutorialCommonPopUp();
  static TKTutorialCommonPopUp* create();
  // A new card read from the layout file (autoreleased, not yet added) with the step's localised
  // title; none (logged) when the file gives no card of this class.
  static TKTutorialCommonPopUp* getInstance(const std::string& layoutFile, const std::string& title);

  // Finishes the step the player's record holds as running.
  virtual void confirmButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  engine::LabelTTF* getTitleLabel() const { return titleLable_.get(); }

 protected:
  // Reads the document as a Card, takes touches and fills it; none when it gives no Card.
  template <class Card>
  static Card* readCard(const std::string& layoutFile, const std::string& title) {
    Card* card = KWReadLayoutView<Card>(layoutFile.c_str());
    if (!card) return nullptr;
    card->setTouchEnabled(true);
    card->fillCard(title);
    return card;
  }
  // The title and the card's own labels, then the menu's priority and the background's fit.
  virtual void fillCard(const std::string& title);
  // The last two steps of filling.
  void fitCard();

  // Laid-out members of every card.
  KW_LAYOUT_MEMBER(engine::Menu, confirmMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLable_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
};
