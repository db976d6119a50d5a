// TKTreeOperation: the collect icon, the help icons or the axe of a fruit tree. Trees are hit by
// their drawn shape. A ready tree gives its fruit; a withered tree that is the selected one is
// chopped or asked help for. After the first action the icon rides in the farm scene, and when
// the finger lifts one analytics event counts the harvests and the window closes.
#pragma once

#include <string>

#include "TKActingOperation.h"

class TKTreeOperation : public TKActingOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKTreeOperation* spriteWithImage(const std::string& path);

  void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void handleCollision(engine::Touch* touch) override;

 private:
  void onActedTouchEnd() override;
};
