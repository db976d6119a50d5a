// KWLoadingView: the progress tick, the jump to the previous target and the tips.
#include "KWLoadingView.h"

#include <cstdio>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "platform/os/os.h"

namespace {

constexpr float kFull = 100;

// For example, -5 gives 0, 42 stays 42 and 250 gives 100. The test is negated because a plain
// comparison with NaN is false.
float limited(float value) {
  if (!(value > 0)) return 0;  // NaN counts as 0
  return value < kFull ? value : kFull;
}

}  // namespace

KWLoadingView* KWLoadingView::getInstance() {
  KWLoadingView* view = KWReadLayoutView<KWLoadingView>("KWLoadingView.ccbi");
  if (view == nullptr) return nullptr;
  engine::RefPtr<engine::String> caption = engine::RefPtr<engine::String>::retain(engine::String::create(KWLocaleManager::sharedInstance()->getValueForKey("LOADING")));
  view->setProgressText(caption.get());
  if (const auto& fit = KWAppHooks::shared().fitFullScreen) fit(view);
  return view;
}

KWLoadingView* KWLoadingView::create() { return engine::createAutoreleased<KWLoadingView>(); }

KWLoadingView::KWLoadingView() : KWModalLayer(kTouchPriority) {}

KWLoadingView::~KWLoadingView() { unscheduleAllSelectors(); }

void KWLoadingView::show() {
  // Clearing the timers first keeps a repeated show from running two ticks at once. The progress
  // itself is not reset here.
  unscheduleAllSelectors();
  setVisible(true);
  schedule(ENGINE_SCHEDULE_SEL(KWLoadingView::progressTick), kTickInterval);
}

void KWLoadingView::hide() {
  setVisible(false);
  unscheduleAllSelectors();
  // The target goes back to 100, not 0, so the next setProgressValue finds no earlier target below
  // 100 to jump to and the bar climbs from 0.
  target_ = kFull;
  current_ = 0;
}

// With a target of 30 and a new value of 60, the bar is drawn at 30 at once and the ticks carry it
// on to 60. A new value of 20 leaves it drawn at 30, since the tick does not move backwards.
void KWLoadingView::setProgressValue(float value) {
  float previous = target_;
  target_ = limited(value);
  if (previous < kFull) {
    current_ = previous;
    showProgress();
  }
}

void KWLoadingView::setProgressText(engine::String* text) {
  if (text == nullptr || progressText_ == nullptr) return;
  progressText_->setString(text->str());
}

void KWLoadingView::loadTip() {
  const auto& loadingTips = KWAppHooks::shared().loadingTips;
  KWArray* tips = loadingTips ? loadingTips() : nullptr;
  if (tips == nullptr || tips->count() == 0) {
    if (tipsLabel != nullptr) tipsLabel->setString("");
    return;
  }
  os::srand(static_cast<unsigned>(os::nowSeconds()));
  // The empty list has returned above, so this remainder does not divide by zero.
  int index = os::rand() % tips->count();
  if (tipsLabel != nullptr) tipsLabel->setString(tips->getStringValueAtIndex(index, ""));
}

void KWLoadingView::progressTick(float) {
  // Drawing comes before the step, so the target itself is drawn too: from 0 with a target of 2,
  // three ticks draw 0, 1 and 2.
  if (current_ <= target_) {
    showProgress();
    current_ += 1;
    return;
  }
  // Below 100 the timer keeps running idle, so a higher target moves the bar without another show.
  // Once stopped at 100, it needs show to start again.
  if (target_ >= kFull) unscheduleAllSelectors();
}

void KWLoadingView::showProgress() {
  // The progress becomes a horizontal scale, so 42 gives 0.42; the label gets the rounded number
  // without a percent sign.
  if (progressBar_ != nullptr) progressBar_->setScaleX(current_ / kFull);
  if (percentageLabel_ == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(current_));
  percentageLabel_->setString(text);
}

bool KWLoadingView::onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(memberVariableName, "progressBar_", node, progressBar_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "loadingBg_", node, loadingBg_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "gameName", node, gameName) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "progressText_", node, progressText_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "percentageLabel_", node, percentageLabel_) ||
         KW_BIND_LAYOUT_MEMBER(memberVariableName, "tipsLabel", node, tipsLabel);
}
