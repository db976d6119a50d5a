// TKMessageCell: filling the row and its two buttons.
#include "TKMessageCell.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Main/TKMainController.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKMessageDetailUI.h"
#include "TKMessageModel.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKMessageCell.ccbi";

}  // namespace

TKMessageCell* TKMessageCell::getInstance() { return KWReadLayoutView<TKMessageCell>(kLayoutFile); }

TKMessageCell* TKMessageCell::create() { return engine::createAutoreleased<TKMessageCell>(); }

void TKMessageCell::updateCell(TKMessageModel* message) {
  model = KWRef<TKMessageModel>::retain(message);
  // A null message drops the kept model but leaves the text on the labels as it was.
  if (!model) return;
  if (fromName) fromName->setString(model->getFromName());
  if (message_detail) message_detail->setString(model->getMessageText());
}

void TKMessageCell::detailClicked(engine::Ref*) {
  // Asked before getInstance, because that call already marks a detail view as open.
  if (!TKMessageDetailUI::canShowMessageDetail()) return;
  TKMainController* controller = TKMainController::getMainController();
  engine::Scene* scene = controller ? controller->getMainScene() : nullptr;
  // The scene is found before the view is made, so a missing scene does not raise the open flag
  // for a view that could not be shown.
  if (!scene) return;
  TKMessageDetailUI* detail = TKMessageDetailUI::getInstance();
  if (!detail) return;
  scene->addChild(detail, kDetailZOrder);
  // A row that was never filled passes null; the view then gets its reply field but no message
  // text.
  detail->updateDetail(model.get());
}

void TKMessageCell::replyClicked(engine::Ref*) { KWLog::log("\n LOG: Reply Button Clicked ... "); }

engine::SEL_MenuHandler TKMessageCell::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"detailClicked:", ENGINE_MENU_SEL(TKMessageCell::detailClicked)},
      {"replyClicked:", ENGINE_MENU_SEL(TKMessageCell::replyClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKMessageCell::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKMessageCell::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  engine::RefPtr<engine::LabelTTF>* label = nullptr;
  if (KW_BIND_LAYOUT_MEMBER(name, "message_detail", node, message_detail)) label = &message_detail;
  if (!label && KW_BIND_LAYOUT_MEMBER(name, "fromName", node, fromName)) label = &fromName;
  if (!label) return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
  (*label)->setFontName(TKAsset::kGameFont);
  return true;
}
