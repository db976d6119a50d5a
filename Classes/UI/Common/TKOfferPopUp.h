// TKOfferPopUp: the base of the popups of a running offer: the laid-out members they share (the
// texts, the prices, the close button and the countdown), the countdown that closes the popup
// when the time is up, the close button and the ads popup after a start-up popup.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKOfferPopUp : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kTickSeconds = 1.0f;

  ~TKOfferPopUp() override;
  bool init() override;

  // The offered item's store product id, or empty without one.
  virtual std::string getBundleId() const = 0;
  void closeButtonPressed(engine::Ref* sender);
  void updateOfferTime(float dt);
  // The ads popup after a start-up popup, then off the parent.
  void removePopUp() override;

  int32_t getSecondsLeft() const { return m_secondsLeft; }
  bool isStartUp() const { return m_startUp; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noGemsLabel);
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItem, crossButton, "crossButton_");
  KW_LAYOUT_MEMBER(engine::Menu, specialOfferMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bodyTextLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeTextLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, originalPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, discountPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, percentDiscountLabel);

 protected:
  TKOfferPopUp();

  // Reads the document as a PopUp, prepares it and fills it from the offer's model; none when
  // the document gives none.
  template <class PopUp, class Model>
  static PopUp* readOffer(const char* layoutFile, Model* model, bool startUp) {
    PopUp* popUp = KWReadLayoutView<PopUp>(layoutFile);
    if (!popUp) return nullptr;
    popUp->prepareLayout();
    popUp->setText();
    popUp->setValues(model);
    popUp->m_startUp = startUp;
    return popUp;
  }
  // After the document is read: touches on, the menu at the popup's priority, the countdown
  // stroked.
  void prepareLayout();
  // The title and body for the keys and the countdown's caption.
  void setTitleTexts(const char* titleKey, const char* bodyKey);
  // "-<discount>%".
  void showDiscount();
  // Shows the seconds left and counts down each second.
  void startCountdown(int32_t secondsLeft);

  bool m_startUp = false;
  int32_t m_secondsLeft = 0;
  float m_discount = 0;
};
