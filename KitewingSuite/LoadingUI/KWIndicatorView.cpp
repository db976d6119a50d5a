// KWIndicatorView: status text and positions, and the spin.
#include "KWIndicatorView.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"

namespace {

// Spinner places in the layout's units: alone, and above a status text.
const engine::Point kSpinnerAlone(320, 512);
const engine::Point kSpinnerWithStatus(320, 575);

// The layout may leave a member unbound, so callers may pass a null node and nothing happens.
void setShown(engine::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

}  // namespace

KWIndicatorView* KWIndicatorView::getInstance() { return KWReadLayoutView<KWIndicatorView>("KWIndicatorView.ccbi"); }

KWIndicatorView* KWIndicatorView::create() { return engine::createAutoreleased<KWIndicatorView>(); }

KWIndicatorView::KWIndicatorView() : KWModalLayer(kTouchPriority) {}

KWIndicatorView::~KWIndicatorView() { unscheduleAllSelectors(); }

void KWIndicatorView::show(bool frame) {
  setIndicatorPosition(kSpinnerAlone);
  setShown(status_.get(), false);
  setShown(alert_bg_.get(), frame);
  setVisible(true);
  startAnimation();
}

void KWIndicatorView::showWithStatus(engine::String* text, bool frame) {
  applyStatus(text);
  setShown(alert_bg_.get(), frame);
  setVisible(true);
  startAnimation();
}

// This does not start the timer: on a view not yet shown, or after dismiss, the text is set but
// the spinner stands still until show, showWithStatus or startAnimation runs.
void KWIndicatorView::updateStatus(engine::String* text) {
  applyStatus(text);
  setVisible(true);
}

// Null and empty text both lead back to the arrangement of show. With a text the spinner moves up
// even when no label is bound.
void KWIndicatorView::applyStatus(engine::String* text) {
  if (text == nullptr || text->length() == 0) {
    setShown(status_.get(), false);
    setIndicatorPosition(kSpinnerAlone);
    return;
  }
  if (status_ != nullptr) {
    status_->setString(text->str());
    status_->setVisible(true);
  }
  setIndicatorPosition(kSpinnerWithStatus);
}

void KWIndicatorView::setIndicatorPosition(const engine::Point& point) {
  if (indicator_bg_ != nullptr) indicator_bg_->setPosition(point);
  if (indicator_ != nullptr) indicator_->setPosition(point);
}

// The timer is cleared first, so showing the view twice does not leave two timers adding turns.
// The direct call to turn is needed because the timer's own first call comes only after a full
// interval.
void KWIndicatorView::startAnimation() {
  unscheduleAllSelectors();
  turn(0);
  schedule(ENGINE_SCHEDULE_SEL(KWIndicatorView::turn), kTurnSeconds);
}

// RotateBy is relative and lasts exactly one timer interval, so each turn starts where the last
// one ended and the spin looks continuous.
void KWIndicatorView::turn(float) {
  if (indicator_ != nullptr) indicator_->runAction(engine::RotateBy::create(kTurnSeconds, 360));
}

void KWIndicatorView::dismiss() {
  unscheduleAllSelectors();
  // A turn begun off the stage would wait there, holding the spinner.
  if (indicator_ != nullptr) indicator_->stopAllActions();
  // This comes last: the parent's reference may be the only one left, so removal can destroy the
  // view, and no member may be touched after it.
  if (getParent() != nullptr) removeFromParentAndCleanup(true);
}

bool KWIndicatorView::onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(memberVariableName, "status_", node, status_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "indicator_", node, indicator_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "indicator_bg_", node, indicator_bg_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "alert_bg_", node, alert_bg_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "colorLayer_", node, colorLayer_);
}
