// TKRateUsPopUp: the start-up popup that asks the player to rate the game: a server-configured
// text in the player's language and the rate-now, rate-later and close buttons. Rating records
// the fact in the player's state and opens the store page; later and close pass through the
// advertisement gate when the popup goes. Read from "TKRateUsPopUp.ccbi".
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKRateUsPopUp : public TKConfirmPopUp<TKRateUsPopUp> {
 public:
  static constexpr int kTouchPriority = -132;

  // The popup read from its document with its texts, its "RATE_US" event logged, autoreleased;
  // none when the document gives none.
  static TKRateUsPopUp* getInstance();
  TKRateUsPopUp();

  void setText();
  void rateNowButtonPressed(engine::Ref* sender);
  void rateLaterButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  // The advertisement gate after later or close, then off the parent.
  void removePopUp() override;
  bool getIsRateLaterChosen() const { return isRateLaterChosen; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, rateUsMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bodyLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rateNowLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rateLaterLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);

 private:
  // Later and close: the popup goes and the advertisement gate follows.
  void rateLater();

  bool isRateLaterChosen = false;
};
