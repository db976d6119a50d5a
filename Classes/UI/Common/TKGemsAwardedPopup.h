// TKGemsAwardedPopup: the reward of a video watched to the end ("TKGemsAwardedPopup.ccbi"): the
// reward's icon and title, the amount and an OK button.
#pragma once

#include <cstdint>

#include "TKVideoOfferItem.h"
#include "TKVideoOfferPopUp.h"

class TKGemsAwardedPopup : public TKVideoOfferPopUp {
 public:
  // The popup read from its document and filled, not yet shown (autoreleased); none when the
  // document gives none. A type that is no reward shows no icon and no title.
  static TKGemsAwardedPopup* getInstance(int32_t amount, kItemType type);
  static TKGemsAwardedPopup* create();

  void okPressed(engine::Ref* sender);
  void crossPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  int32_t getAmount() const { return m_amount; }

  engine::RefPtr<engine::LabelTTF> okTitleLbl;
  engine::RefPtr<engine::LabelTTF> gemsCountLbl;
  engine::RefPtr<engine::Sprite> gemsIcon;
  engine::RefPtr<engine::Sprite> wheatIcon;
  engine::RefPtr<engine::Sprite> cornIcon;
  engine::RefPtr<engine::Sprite> eggsIcon;
  engine::RefPtr<engine::Sprite> chickenFeedIcon;

 private:
  int32_t m_amount = -1;
};
