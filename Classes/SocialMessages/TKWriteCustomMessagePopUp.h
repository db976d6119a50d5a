// TKWriteCustomMessagePopUp: the composer of a free-text message to a Facebook or game friend,
// opened on top of the canned composer. The player types up to about 150 bytes into a keyboard
// text field and sends them through the message manager; a successful send closes this composer
// and the canned one beneath it, the close button only this one. Read from
// "TKWriteCustomMessagePopUp.ccbi".
#pragma once

#include "Classes/SocialMessages/TKMessageComposer.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextFieldDelegate.h"

class TKSocialModelTwo;

class TKWriteCustomMessagePopUp : public TKMessageComposer<TKLayoutPopUp>, public engine::TextFieldDelegate {
 public:
  static constexpr int kTouchPriority = -136;
  // Input stops once the text is longer than this many bytes.
  static constexpr int kMaxMessageBytes = 150;
  static constexpr float kFieldWidth = 655;
  static constexpr float kFieldHeight = 165;
  static constexpr float kFieldCreatedFontSize = 20;
  static constexpr float kFieldFontSize = 24;
  static constexpr float kFieldX = 558;
  static constexpr float kFieldY = 130;

  // The composer for the receiver (retained) with its picture, autoreleased and not added
  // anywhere; none when the document gives none.
  static TKWriteCustomMessagePopUp* getInstance(TKSocialModelTwo* receiver, engine::Texture2D* picture);
  static TKWriteCustomMessagePopUp* create();
  TKWriteCustomMessagePopUp();
  ~TKWriteCustomMessagePopUp() override;
  bool init() override;

  // The popup beneath that a successful send closes too (watched, not held).
  void setCannedComposer(TKBasePopUp* canned) { cannedComposer = canned; }
  TKBasePopUp* getCannedComposer() const { return cannedComposer.get(); }

  // The name label and the text field.
  void createView();
  // The text field, once, in "bgSp_".
  void createTextField();
  void textFieldPressed(engine::Ref* sender);
  // Closes the keyboard when there is a text field.
  void dismissKeypad();
  void sendPressed(engine::Ref* sender);
  // Closes the keyboard, then off the parent.
  void removePopUp() override;

  void updateUIAfterSuccess(float dt) override;
  void updateUIAfterFailure(float dt) override;

  engine::TextFieldTTF* getTextField() const { return textField.get(); }

  // Text field: answering true refuses.
  bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText, int length) override;
  bool onTextFieldAttachWithIME(engine::TextFieldTTF*) override { return false; }
  bool onTextFieldDetachWithIME(engine::TextFieldTTF*) override { return false; }
  bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, bgSp_);
  KW_LAYOUT_MEMBER(engine::Menu, mainMenu_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, closeMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, textFieldBgMenuItem_);

 private:
  void fill(TKSocialModelTwo* who, engine::Texture2D* picture);
  engine::RefPtr<engine::TextFieldTTF> textField;
  engine::WeakPtr<TKBasePopUp> cannedComposer;
};
