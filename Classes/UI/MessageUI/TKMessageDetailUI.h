// TKMessageDetailUI: one message of the old list with a keyboard reply field; one is open at a
// time. No server takes the reply, so it stays open with the text. Read from
// "TKMessageDetail.ccbi".
#pragma once

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/TextFieldDelegate.h"

class TKMessageModel;

class TKMessageDetailUI : public engine::Layer,
                          public engine::SelectorResolver,
                          public KWLayoutMembers,
                          public engine::TextFieldDelegate {
 public:
  static constexpr int kMaxReplyBytes = 99;
  static constexpr float kFieldWidth = 750;
  static constexpr float kFieldHeight = 47;
  static constexpr float kFieldFontSize = 20;
  static constexpr float kFieldX = 465;
  static constexpr float kFieldY = 380;
  static constexpr int kFieldZOrder = 10;

  // A new view from its document, autoreleased and not added anywhere; marks a view as open.
  // None when the document gives none.
  static TKMessageDetailUI* getInstance();
  // Whether no detail view is open.
  static bool canShowMessageDetail() { return !sIsOpen; }
  static TKMessageDetailUI* create();
  ~TKMessageDetailUI() override;
  bool init() override;

  // Makes the reply field once, keeps the model and shows its text and writer.
  void updateDetail(TKMessageModel* model);
  engine::TextFieldTTF* getReplyField() const { return replyField.get(); }

  void replyTextFieldSelected(engine::Ref* sender);
  void replyButtonClicked(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
  bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
  bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int length) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, detailLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, fromName);

 private:
  void createReplyField();
  void clearPlaceHolder(float dt);
  void restorePlaceHolder(float dt);
  void close();

  static bool sIsOpen;
  // This view set the open flag and has not cleared it yet.
  bool holdsOpenFlag = false;
  KWRef<TKMessageModel> model;
  engine::RefPtr<engine::TextFieldTTF> replyField;
};
