// TKMessageCell: one row of the old message list: the writer's name and the text, with a button
// that opens the message's detail view (one at a time) over the farm scene. Read from
// "TKMessageCell.ccbi".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKMessageModel;

class TKMessageCell : public TKLayoutCell {
 public:
  static constexpr int kDetailZOrder = 1000;

  // A new row from its document, autoreleased; none when the document gives none.
  static TKMessageCell* getInstance();
  static TKMessageCell* create();

  // Keeps the model and shows its writer and text.
  void updateCell(TKMessageModel* model);
  TKMessageModel* getModel() const { return model.get(); }

  void detailClicked(engine::Ref* sender);
  void replyClicked(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImg);
  engine::RefPtr<engine::LabelTTF> message_detail;
  engine::RefPtr<engine::LabelTTF> fromName;

 private:
  KWRef<TKMessageModel> model;
};
