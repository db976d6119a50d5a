// TKGiftReceivedPopUp: tells the player how many gift cards other players sent
// ("TKGiftReceivedPopUp.ccbi"). Closing it, by either button or the back key, clears the
// new-gift-cards badge and the received count (persisted) and opens the gift catalogue. While
// shown it swallows every touch.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKGiftReceivedPopUp : public TKLayoutPopUp {
 public:
  static constexpr const char* kLayoutFile = "TKGiftReceivedPopUp.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuTouchPriority = -133;

  // Read, fitted and filled with the count (autoreleased); none when the document gives none.
  static TKGiftReceivedPopUp* getInstance(int giftCardCount);
  static TKGiftReceivedPopUp* create();
  TKGiftReceivedPopUp();
  bool init() override { return TKBasePopUp::init(); }

  // Fills the labels.
  void createView();
  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);
  // Leaves the HUD, clears the badge and the received count, then opens the catalogue when the
  // popup manager takes a popup.
  void removePopUp() override;

  int getGiftCardCount() const { return m_giftCardCount; }

  void registerWithTouchDispatcher() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::RefPtr<engine::Menu> mainMenu_;
  engine::RefPtr<engine::Sprite> bgSprite_;
  engine::RefPtr<engine::LabelTTF> pageTitleLbl_;
  engine::RefPtr<engine::LabelTTF> okTitleLbl_;
  engine::RefPtr<engine::LabelTTF> receivedTextLbl_;
  engine::RefPtr<engine::LabelTTF> giftCardCountLbl_;

 private:
  int m_giftCardCount = -1;
};
