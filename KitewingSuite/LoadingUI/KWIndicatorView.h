// KWIndicatorView: the busy overlay laid out in "KWIndicatorView.ccbi": a spinning indicator
// with an optional status text and frame. It blocks every touch below it while it is in the scene.
#pragma once

#include "KitewingSuite/DialogUI/KWModalLayer.h"
#include "platform/engine/Ref.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
class String;
}  // namespace engine

// Hidden until shown, it claims every touch that begins, visible or not.
class KWIndicatorView : public KWModalLayer {
 public:
  static constexpr int kTouchPriority = -150;
  static constexpr float kTurnSeconds = 1.0f;

  // Reads the layout document; autoreleased, callers retain it. Null when the document gives no
  // indicator view.
  static KWIndicatorView* getInstance();
  static KWIndicatorView* create();
  KWIndicatorView();
  ~KWIndicatorView() override;

  // Spinner in its place without a status text; the frame only when asked for.
  void show(bool frame);
  // As show, with the status text and the spinner above it when the text has a character.
  void showWithStatus(engine::String* text, bool frame);
  // The status text and position rule of showWithStatus; frame and spin stay as they are.
  void updateStatus(engine::String* text);
  void setIndicatorPosition(const engine::Point& point);
  // One turn now and one more every second.
  void startAnimation();
  // Stops the spin and, when the view has a parent, removes it with cleanup.
  void dismiss();

  // Layout binding: the named members (kind checked, retained); no selectors.
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

 private:
  void applyStatus(engine::String* text);
  void turn(float dt);

  engine::RefPtr<engine::LabelTTF> status_;
  engine::RefPtr<engine::Sprite> indicator_;
  engine::RefPtr<engine::Sprite> indicator_bg_;
  engine::RefPtr<engine::Sprite> alert_bg_;
  engine::RefPtr<engine::LayerColor> colorLayer_;
};
