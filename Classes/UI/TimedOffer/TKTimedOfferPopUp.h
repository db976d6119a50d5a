// TKSpecialOfferPopUp: the popup of the player's special offer ("TKTimedOfferPopUp.ccbi"): the
// pack's amount, its shop and sale prices, the discount and a countdown, with a purchase button
// that buys the pack's sale product through the purchase overlay and ends the offer once granted.
// Queued at start-up, or opened from the HUD's offer banner (no start-up flag: no ads after it).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Ref.h"

class TKSpecialOfferModel;
class TKVGInAppItem;

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class TKSpecialOfferPopUp : public TKBasePopUp,
                            public engine::SelectorResolver,
                            public TKInAppOverlayDelegate,
                            public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kTickSeconds = 1.0f;

  // The popup read from its document and filled for the model, autoreleased; none when the
  // document gives none.
  static TKSpecialOfferPopUp* getInstance(TKSpecialOfferModel* model, bool startUp);
  static TKSpecialOfferPopUp* create();
  ~TKSpecialOfferPopUp() override;
  bool init() override;

  void setText();
  void setValues(TKSpecialOfferModel* model);
  // The offered item's store product id, or empty without one.
  std::string getBundleId() const;
  void closeButtonPressed(engine::Ref* sender);
  void purchaseButtonPressed(engine::Ref* sender);
  void updateOfferTime(float dt);
  // The ads popup after a start-up popup; the overlay forgets this popup; off the parent.
  void removePopUp() override;

  void inAppFailedForIdentifier() override;
  void inAppSuccessForIdentifier() override;
  void inAppSuccessForIdentifierBeforeForcePost() override;

  int32_t getSecondsLeft() const { return m_secondsLeft; }
  bool isStartUp() const { return m_startUp; }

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
  engine::RefPtr<engine::MenuItem> purchaseButton;
  engine::RefPtr<engine::LabelTTF> originalPriceLabel;
  engine::RefPtr<engine::LabelTTF> discountPriceLabel;
  engine::RefPtr<engine::LabelTTF> purchaseButtonLabel;
  engine::RefPtr<engine::LabelTTF> percentDiscountLabel;

 private:
  void endPurchase();
  void withdrawFromOverlay();

  bool m_startUp = false;
  int32_t m_secondsLeft = 0;
  float m_discount = 0;
  // A catalogue row; the catalogue outlives the popup.
  TKVGInAppItem* m_item = nullptr;
};
