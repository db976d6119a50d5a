// TKMessageDetailUI: the open flag, filling the view, the reply field and its keyboard, and the
// two buttons.
#include "TKMessageDetailUI.h"

#include <cstring>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/GameState/TKGameState.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKMessageController.h"
#include "TKMessageModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TextFieldTTF.h"

namespace {

constexpr const char* kLayoutFile = "TKMessageDetail.ccbi";
constexpr const char* kPlaceHolder = "<Your Reply Goes Here ... >";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kGrey(166, 166, 166);

// Interval, repeat count and delay are all 0, so the selector runs once, at a coming scheduler
// update and not inside the current call.
void nextFrame(engine::Ref* target, engine::SEL_SCHEDULE selector) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, target, 0, 0, 0, false);
}

}  // namespace

bool TKMessageDetailUI::sIsOpen = false;

TKMessageDetailUI* TKMessageDetailUI::create() { return engine::createAutoreleased<TKMessageDetailUI>(); }

bool TKMessageDetailUI::init() { return engine::Layer::init(); }

TKMessageDetailUI::~TKMessageDetailUI() {
  // Placeholder changes still waiting for their frame must not reach a destroyed view.
  if (engine::Scheduler* pending = engine::Scheduler::existingInstance()) pending->unscheduleAllForTarget(this);
  // The field may outlive the view if something else still holds it, and its delegate would then
  // point at freed memory.
  if (replyField) replyField->setDelegate(nullptr);
  // A view that goes with its scene, unclosed, lets the next one open.
  if (holdsOpenFlag) sIsOpen = false;
}

TKMessageDetailUI* TKMessageDetailUI::getInstance() {
  TKMessageDetailUI* detail = KWReadLayoutView<TKMessageDetailUI>(kLayoutFile);
  if (!detail) return nullptr;
  // Raised only after the document was read, so a failed read does not block later views.
  sIsOpen = true;
  // Marks this view as the one that raised the shared flag. A view made through create alone does
  // not hold it, so its destructor leaves the flag as it is.
  detail->holdsOpenFlag = true;
  return detail;
}

void TKMessageDetailUI::updateDetail(TKMessageModel* message) {
  // Made before the null test, so a view without a message still has its reply field.
  createReplyField();
  model = KWRef<TKMessageModel>::retain(message);
  if (!model) return;
  if (detailLabel) detailLabel->setString(model->getMessageText());
  if (fromName) fromName->setString(model->getFromName());
}

// ---- the reply field ----

void TKMessageDetailUI::createReplyField() {
  if (replyField) return;
  const engine::Size box(kFieldWidth, kFieldHeight);
  replyField = engine::RefPtr<engine::TextFieldTTF>::retain(engine::TextFieldTTF::textFieldWithPlaceHolder(
      kPlaceHolder, box, engine::TextAlignment::kLeft, TKAsset::kGameFont, kFieldFontSize));
  replyField->setAnchorPoint(engine::Point(0.5f, 0.5f));
  replyField->setPosition(engine::Point(kFieldX, kFieldY));
  replyField->setColor(kBlack);
  replyField->setColorSpaceHolder(kGrey);
  replyField->setDelegate(this);
  addChild(replyField.get(), kFieldZOrder);
}

bool TKMessageDetailUI::onTextFieldAttachWithIME(engine::TextFieldTTF*) {
  // The field is still inside its own attach call here, so the placeholder changes a frame later.
  // Answering false lets the keyboard open.
  nextFrame(this, ENGINE_SCHEDULE_SEL(TKMessageDetailUI::clearPlaceHolder));
  return false;
}

bool TKMessageDetailUI::onTextFieldDetachWithIME(engine::TextFieldTTF*) {
  // Also delayed by a frame; false lets the keyboard close.
  nextFrame(this, ENGINE_SCHEDULE_SEL(TKMessageDetailUI::restorePlaceHolder));
  return false;
}

void TKMessageDetailUI::clearPlaceHolder(float) {
  if (replyField) replyField->setPlaceHolder("");
}

void TKMessageDetailUI::restorePlaceHolder(float) {
  if (replyField) replyField->setPlaceHolder(kPlaceHolder);
}

// Answering true keeps the text out of the field. The length test is strict, so a field that holds
// exactly kMaxReplyBytes still takes one more chunk.
bool TKMessageDetailUI::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int) {
  // A chunk that is just a newline is the return key: it closes the keyboard and is not inserted.
  // A newline inside a longer chunk does not match and is treated as text.
  if (text && std::strcmp(text, "\n") == 0) {
    sender->detachWithIME();
    return true;
  }
  // The length before the insertion counts, so a chunk that starts within the limit goes in whole.
  return std::strlen(sender->getString()) > static_cast<size_t>(kMaxReplyBytes);
}

// ---- buttons ----

void TKMessageDetailUI::replyTextFieldSelected(engine::Ref*) {
  if (replyField) replyField->attachWithIME();
}

void TKMessageDetailUI::replyButtonClicked(engine::Ref*) {
  const std::string text = replyField ? replyField->getString() : "";
  // An empty reply never reaches the controller, and the view stays open.
  if (text.empty()) {
    KWLog::log("\n LOG: Reply Message must be provided..");
    return;
  }
  TKGameState* state = TKGameState::existingGameState();
  TKMessageController* controller = state ? state->getMessageController() : nullptr;
  // With no controller, or when it answers false, the view stays open and the typed text is kept.
  if (controller && controller->replyMessage(model.get(), text)) close();
}

void TKMessageDetailUI::closeButtonPressed(engine::Ref*) {
  KWLog::log("\n LOG: Close button clicked ... ");
  close();
}

void TKMessageDetailUI::close() {
  // Leaving the parent may drop the last reference; this one delays the destructor until the
  // method ends.
  engine::RefPtr<TKMessageDetailUI> self = engine::RefPtr<TKMessageDetailUI>::retain(this);
  sIsOpen = false;
  // Cleared together with the shared flag, because the destructor may run much later. If a second
  // view has opened by then, a flag still held here would lower sIsOpen under it and let a third
  // one open.
  holdsOpenFlag = false;
  removeFromParentAndCleanup(true);
}

// ---- the layout document ----

engine::SEL_MenuHandler TKMessageDetailUI::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                          const char* selectorName) {
  // The selectors are members of this class, so they are given out only for this node as the
  // target.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"replyTextFieldSelected:", ENGINE_MENU_SEL(TKMessageDetailUI::replyTextFieldSelected)},
      {"replyButtonClicked:", ENGINE_MENU_SEL(TKMessageDetailUI::replyButtonClicked)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKMessageDetailUI::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

// The view's buttons are resolved as menu items above, so no control handler is offered.
engine::SEL_CCControlHandler TKMessageDetailUI::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}
