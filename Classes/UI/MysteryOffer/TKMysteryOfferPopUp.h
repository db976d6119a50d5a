// TKMysteryOfferPopUp: the start-up popup of the running mystery offer ("TKMysteryOfferPopUp.ccbi"):
// the unlock price in gems before and after the discount, the discount and a countdown that closes
// it when the time is up. It has no purchase: the discount applies when the box is unlocked.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Ref.h"

class TKMysteryOfferModel;

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class TKMysteryOfferPopUp : public TKBasePopUp, public engine::SelectorResolver, public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kTickSeconds = 1.0f;

  // The popup read from its document and filled for the model, autoreleased; none when the
  // document gives none.
  static TKMysteryOfferPopUp* getInstance(TKMysteryOfferModel* model, bool startUp);
  static TKMysteryOfferPopUp* create();
  ~TKMysteryOfferPopUp() override;
  bool init() override;

  void setText();
  void setValues(TKMysteryOfferModel* model);
  // Always empty for this popup.
  std::string getBundleId() const { return ""; }
  void closeButtonPressed(engine::Ref* sender);
  void updateOfferTime(float dt);
  // The ads popup after a start-up popup, then off the parent.
  void removePopUp() override;
  int32_t getSecondsLeft() const { return m_secondsLeft; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::LabelTTF> timeLabel;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> noGemsLabel;
  engine::RefPtr<engine::MenuItem> crossButton;
  engine::RefPtr<engine::Menu> specialOfferMenu;
  engine::RefPtr<engine::LabelTTF> bodyTextLabel;
  engine::RefPtr<engine::LabelTTF> timeTextLabel;
  engine::RefPtr<engine::Sprite> backgroundImage;
  engine::RefPtr<engine::Sprite> mysteryBoxImage;
  engine::RefPtr<engine::LabelTTF> originalPriceLabel;
  engine::RefPtr<engine::LabelTTF> discountPriceLabel;
  engine::RefPtr<engine::LabelTTF> percentDiscountLabel;

 private:
  bool m_startUp = false;
  int32_t m_secondsLeft = 0;
  float m_discount = 0;
};
