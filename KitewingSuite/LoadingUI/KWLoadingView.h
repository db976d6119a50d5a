// KWLoadingView: the full-screen loading overlay laid out in "KWLoadingView.ccbi": a progress bar
// that fills smoothly towards the value last reported, a percentage, a caption and a random tip.
// It blocks every touch below it while it is in the scene.
#pragma once

#include "KitewingSuite/DialogUI/KWModalLayer.h"
#include "platform/engine/Ref.h"

namespace engine {
class LabelTTF;
class Sprite;
class String;
}  // namespace engine

// Hidden until shown, it claims every touch that begins, visible or not.
class KWLoadingView : public KWModalLayer {
 public:
  static constexpr int kTouchPriority = -142;
  static constexpr float kTickInterval = 0.01f;

  // Reads the layout document, captions it with the localised "LOADING" and scales it to the
  // screen. Autoreleased: callers retain it. Null when the document gives no loading view.
  static KWLoadingView* getInstance();
  static KWLoadingView* create();
  KWLoadingView();
  ~KWLoadingView() override;

  // Visible, with the progress tick running.
  void show();
  // Invisible; the tick stops and the progress starts again from 0 towards 100.
  void hide();
  // The new target, kept between 0 and 100. When the previous target was below 100 the display
  // first jumps to it, so quick calls never leave the bar far behind.
  void setProgressValue(float value);
  // Sets the caption; nothing when the text or the caption is missing.
  void setProgressText(engine::String* text);
  // Shows one of the game's loading tips for the current language, picked at random.
  void loadTip();
  // The value shown now.
  float getProgressValue() const { return current_; }
  float getTargetValue() const { return target_; }
  // The background and name pictures stay as the layout sets them.
  void updateBG() {}

  // Layout binding: the named members (kind checked, retained); no selectors.
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

 private:
  // One step of the bar towards the target; ends itself once a target of 100 is reached.
  void progressTick(float dt);
  void showProgress();

  engine::RefPtr<engine::Sprite> progressBar_;
  engine::RefPtr<engine::Sprite> loadingBg_;
  engine::RefPtr<engine::Sprite> gameName;
  engine::RefPtr<engine::LabelTTF> progressText_;
  engine::RefPtr<engine::LabelTTF> percentageLabel_;
  engine::RefPtr<engine::LabelTTF> tipsLabel;

  float target_ = 100;
  float current_ = 0;
};
